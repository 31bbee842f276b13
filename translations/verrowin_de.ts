<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FileChoosers</name>
    <message>
        <source>Choose your own disc image of the game. It is unpacked into the app&apos;s folder; the image is not changed.</source>
        <translation>Wählen Sie Ihr eigenes CD-Abbild des Spiels. Es wird in den Ordner der App entpackt; das Abbild selbst bleibt unverändert.</translation>
    </message>
    <message>
        <source>Unpack</source>
        <translation>Entpacken</translation>
    </message>
    <message>
        <source>Disc images (%1)</source>
        <translation>CD-Abbilder (%1)</translation>
    </message>
    <message>
        <source>Choose the folder that holds the disc&apos;s files (it contains TOLVANE.EXE).</source>
        <translation>Wählen Sie den Ordner mit den Dateien der CD (er enthält TOLVANE.EXE).</translation>
    </message>
    <message>
        <source>Use This Folder</source>
        <translation>Diesen Ordner verwenden</translation>
    </message>
</context>
<context>
    <name>Scaling</name>
    <message>
        <source>Smooth</source>
        <translation>Weich</translation>
    </message>
    <message>
        <source>Sharp</source>
        <translation>Scharf</translation>
    </message>
    <message>
        <source>CRT monitor</source>
        <translation>Röhrenmonitor</translation>
    </message>
    <message>
        <source>Blocky pixels</source>
        <translation>Grobe Pixel</translation>
    </message>
    <message>
        <source>Whole multiples only</source>
        <translation>Nur ganze Vielfache</translation>
    </message>
</context>
<context>
    <name>Status</name>
    <message>
        <source>This disc needs its engine built, and no build kit was found. Put a kit folder in %1, name one in VERROWIN_KIT, or choose “Use a Build Kit Folder…” under Choose…</source>
        <translation>Für diese CD muss die Engine gebaut werden, und es wurde kein Bau-Kit gefunden. Legen Sie einen Kit-Ordner in %1 ab, nennen Sie einen in VERROWIN_KIT, oder wählen Sie unter „Auswählen…“ den Eintrag „Bau-Kit-Ordner verwenden…“</translation>
    </message>
</context>
<context>
    <name>verrowin::DiscRow</name>
    <message>
        <source>Choose…</source>
        <translation>Auswählen…</translation>
    </message>
    <message>
        <source>Disc image (.iso or .zip)…</source>
        <translation>CD-Abbild (.iso oder .zip)…</translation>
    </message>
    <message>
        <source>Disc image (.iso)…</source>
        <translation>CD-Abbild (.iso)…</translation>
    </message>
    <message>
        <source>Folder with the disc&apos;s files…</source>
        <translation>Ordner mit den Dateien der CD…</translation>
    </message>
    <message>
        <source>Disc found</source>
        <translation>CD gefunden</translation>
    </message>
    <message>
        <source>No disc chosen yet</source>
        <translation>Noch keine CD gewählt</translation>
    </message>
    <message>
        <source>Choose your own disc image (.iso, or the .zip it came in) or a folder with the disc&apos;s files.</source>
        <translation>Wählen Sie Ihr eigenes CD-Abbild (.iso, oder die .zip-Datei, in der es kam) oder einen Ordner mit den Dateien der CD.</translation>
    </message>
    <message>
        <source>Choose your own disc image (.iso) or a folder with the disc&apos;s files.</source>
        <translation>Wählen Sie Ihr eigenes CD-Abbild (.iso) oder einen Ordner mit den Dateien der CD.</translation>
    </message>
</context>
<context>
    <name>verrowin::DiscSection</name>
    <message>
        <source>Game disc</source>
        <translation>Spiel-CD</translation>
    </message>
</context>
<context>
    <name>verrowin::EngineRow</name>
    <message>
        <source>Build</source>
        <translation>Bauen</translation>
    </message>
    <message>
        <source>Recompiling the game from your disc…</source>
        <translation>Das Spiel wird aus Ihrer CD neu übersetzt…</translation>
    </message>
    <message>
        <source>Engine built for this disc</source>
        <translation>Engine für diese CD gebaut</translation>
    </message>
    <message>
        <source>Checking the engine…</source>
        <translation>Engine wird geprüft…</translation>
    </message>
    <message>
        <source>This disc needs its engine built</source>
        <translation>Für diese CD muss die Engine gebaut werden</translation>
    </message>
    <message>
        <source>The game&apos;s program is translated to native code from your disc, on this Mac. It takes about 15 seconds.</source>
        <translation>Das Programm des Spiels wird auf diesem Mac aus Ihrer CD in nativen Code übersetzt. Das dauert etwa 15 Sekunden.</translation>
    </message>
    <message>
        <source>The game&apos;s program is translated to native code from your disc, on this computer. It takes about 15 seconds.</source>
        <translation>Das Programm des Spiels wird auf diesem Computer aus Ihrer CD in nativen Code übersetzt. Das dauert etwa 15 Sekunden.</translation>
    </message>
</context>
<context>
    <name>verrowin::FooterBar</name>
    <message>
        <source>Playing</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Spielen</translation>
    </message>
    <message>
        <source>F8 xBR  ·  F9 screenshot  ·  F10 smoothing  ·  F11 full screen  ·  F12 scaling</source>
        <translation>F8 xBR  ·  F9 Bildschirmfoto  ·  F10 Glättung  ·  F11 Vollbild  ·  F12 Skalierung</translation>
    </message>
</context>
<context>
    <name>verrowin::HeaderBand</name>
    <message>
        <source>Wrenfold</source>
        <translation>Wrenfold</translation>
    </message>
    <message>
        <source>Overmoor</source>
        <translation>Overmoor</translation>
    </message>
    <message>
        <source>A 1996 adventure, running natively. Bring your own disc.</source>
        <translation>Ein Abenteuer von 1996, jetzt nativ. Bringen Sie Ihre CD mit.</translation>
    </message>
</context>
<context>
    <name>verrowin::LauncherWindow</name>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>verrowin::OptionSection</name>
    <message>
        <source>Skip the opening movies</source>
        <translation>Die Eröffnungsfilme überspringen</translation>
    </message>
    <message>
        <source>Fill in my name on the sign-in book</source>
        <translation>Meinen Namen im Anmeldebuch eintragen</translation>
    </message>
    <message>
        <source>Start in full screen</source>
        <translation>Im Vollbild starten</translation>
    </message>
    <message>
        <source>Play with a game controller</source>
        <translation>Mit einem Gamecontroller spielen</translation>
    </message>
    <message>
        <source>Use the game&apos;s own mouse pointers</source>
        <translation>Die eigenen Mauszeiger des Spiels verwenden</translation>
    </message>
    <message>
        <source>Smooth the painting</source>
        <translation>Das Bild glätten</translation>
    </message>
    <message>
        <source>Redraw edges at twice the size (xBR)</source>
        <translation>Kanten in doppelter Größe neu zeichnen (xBR)</translation>
    </message>
</context>
<context>
    <name>verrowin::PictureSection</name>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Soft blur</source>
        <translation>Sanfte Unschärfe</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Scaling</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>Beside the picture</source>
        <translation>Neben dem Bild</translation>
    </message>
    <message>
        <source>Smoothing melts the 256-colour speckle into washes of paint; xBR takes the stair-steps out of slanted lines.</source>
        <translation>Das Glätten lässt das Gesprenkel der 256 Farben zu Farbflächen verschwimmen; xBR nimmt schrägen Linien die Treppenstufen.</translation>
    </message>
</context>
<context>
    <name>verrowin::SavesSection</name>
    <message>
        <source>Saved games</source>
        <translation>Spielstände</translation>
    </message>
    <message>
        <source>Show in Finder</source>
        <translation>Im Finder zeigen</translation>
    </message>
    <message>
        <source>None yet. In the game, MENU then QUIT saves.</source>
        <translation>Noch keine. Im Spiel wird mit MENU und dann QUIT gespeichert.</translation>
    </message>
    <message>
        <source>Each name signed into the book has its own game. Sign in with the same name and choose “old game” to carry on.</source>
        <translation>Jeder Name im Buch hat sein eigenes Spiel. Tragen Sie sich mit demselben Namen ein und wählen Sie „old game“, um weiterzuspielen.</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
</context>
<context>
    <name>verrowin::StartupSection</name>
    <message>
        <source>Starting up</source>
        <translation>Beim Start</translation>
    </message>
</context>
</TS>
