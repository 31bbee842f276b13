<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CommandLine</name>
    <message>
        <source>One disc at a time: %1 paths were given.</source>
        <translation>Eine CD auf einmal: %1 Pfade wurden angegeben.</translation>
    </message>
    <message>
        <source>Unknown option “%1”.</source>
        <translation>Unbekannte Option „%1“.</translation>
    </message>
    <message>
        <source>verrowin-launcher: %1 See “verrowin-launcher --help”.</source>
        <translation>verrowin-launcher: %1 Siehe „verrowin-launcher --help“.</translation>
    </message>
    <message>
        <source>Usage: verrowin-launcher [OPTION…] [DISC]

Gets the 1996 adventure game ready from your own disc, and starts it.
DISC is a folder with the disc&apos;s files, an .iso image, or a .zip holding
one; the launcher takes it in as if it were dropped on its window, or
hands it to the launcher already running. A path after “--” may
begin with a dash.

Options:
  -h, --help            print this help and exit
      --version         print the version and exit
      --report          print the report for help and exit
      --snapshot PATH   write a picture of the window to PATH (PNG), then quit
      --snapshot-when TEXT
                        take the picture once the status begins with TEXT
      --log-pump LOGFILE
                        copy standard input into LOGFILE until it closes
                        (the launcher starts itself so for the game&apos;s log)
Qt&apos;s own options (-platform, -display, -session, …) are passed on.

Environment: VERROWIN_SAVE_DIR (the support folder), VERROWIN_KIT (a build
kit folder), VERROWIN_ENGINE (an engine executable).

Exit status: 0 when done, 1 when the launcher already running did not
answer, 2 when the command line was misused.
More in the manual: man 6 verrowin-launcher
</source>
        <translation>Aufruf: verrowin-launcher [OPTION…] [CD]

Bereitet das Abenteuerspiel von 1996 von der eigenen CD vor und startet es.
CD ist ein Ordner mit den Dateien der CD, ein .iso-Abbild oder ein .zip, das
eines enthält; der Launcher nimmt sie auf, als wäre sie auf sein Fenster
gezogen worden, oder gibt sie an den schon laufenden Launcher weiter. Ein
Pfad nach „--“ darf mit einem Bindestrich beginnen.

Optionen:
  -h, --help            diese Hilfe ausgeben und beenden
      --version         die Version ausgeben und beenden
      --report          den Bericht für die Hilfe ausgeben und beenden
      --snapshot PFAD   ein Bild des Fensters nach PFAD schreiben (PNG), dann beenden
      --snapshot-when TEXT
                        das Bild aufnehmen, sobald der Status mit TEXT beginnt
      --log-pump LOGDATEI
                        die Standardeingabe in LOGDATEI kopieren, bis sie endet
                        (so startet sich der Launcher für das Protokoll des Spiels)
Die eigenen Optionen von Qt (-platform, -display, -session, …) werden weitergegeben.

Umgebung: VERROWIN_SAVE_DIR (der Datenordner), VERROWIN_KIT (der Ordner
eines Bau-Kits), VERROWIN_ENGINE (eine ausführbare Engine).

Rückgabewert: 0, wenn erledigt; 1, wenn der schon laufende Launcher nicht
antwortete; 2, wenn die Befehlszeile falsch benutzt wurde.
Mehr im Handbuch: man 6 verrowin-launcher
</translation>
    </message>
</context>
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
    <message>
        <source>Choose a Disc Image</source>
        <translation>CD-Abbild wählen</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Choose the Disc&apos;s Folder</source>
        <translation>Ordner der CD wählen</translation>
    </message>
    <message>
        <source>Choose a Build Kit Folder</source>
        <translation>Ordner eines Bau-Kits wählen</translation>
    </message>
    <message>
        <source>Choose the build kit&apos;s folder: it holds kit.json, python/bin/python3 and verrowin_kit.py.</source>
        <translation>Wählen Sie den Ordner des Bau-Kits: Er enthält kit.json, python/bin/python3 und verrowin_kit.py.</translation>
    </message>
    <message>
        <source>Use This Kit</source>
        <translation>Dieses Kit verwenden</translation>
    </message>
</context>
<context>
    <name>ProgressTexts</name>
    <message>
        <source>longer than last time</source>
        <translation>länger als beim letzten Mal</translation>
    </message>
    <message>
        <source>less than a minute left</source>
        <translation>noch weniger als eine Minute</translation>
    </message>
    <message>
        <source>about %1 min left</source>
        <translation>noch etwa %1 Min.</translation>
    </message>
    <message>
        <source>%1 elapsed</source>
        <translation>%1 vergangen</translation>
    </message>
    <message>
        <source>%1 GB of %2 GB  ·  %3 %</source>
        <translation>%1 GB von %2 GB  ·  %3 %</translation>
    </message>
    <message>
        <source>%1 MB of %2 MB  ·  %3 %</source>
        <translation>%1 MB von %2 MB  ·  %3 %</translation>
    </message>
    <message>
        <source>a few seconds left</source>
        <translation>noch wenige Sekunden</translation>
    </message>
    <message>
        <source>about %1 s left</source>
        <translation>noch etwa %1 s</translation>
    </message>
    <message>
        <source>%1 GB/s</source>
        <translation>%1 GB/s</translation>
    </message>
    <message>
        <source>%1 MB/s</source>
        <translation>%1 MB/s</translation>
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
        <source>That folder is not the game&apos;s disc: there is no TOLVANE.EXE in it.</source>
        <translation>Dieser Ordner ist nicht die CD des Spiels: Er enthält keine TOLVANE.EXE.</translation>
    </message>
    <message>
        <source>The settings file cannot keep that folder&apos;s path: it holds &quot;#&quot;, a line break, a space at its end or bytes that are not UTF-8.</source>
        <translation>Die Einstellungsdatei kann den Pfad dieses Ordners nicht aufnehmen: Er enthält „#“, einen Zeilenumbruch, ein Leerzeichen am Ende oder Bytes, die kein UTF-8 sind.</translation>
    </message>
    <message>
        <source>Disc folder set.</source>
        <translation>CD-Ordner festgelegt.</translation>
    </message>
    <message>
        <source>Unpacking %1…</source>
        <translation>%1 wird entpackt…</translation>
    </message>
    <message>
        <source>Disc unpacked.</source>
        <translation>CD entpackt.</translation>
    </message>
    <message>
        <source>That image is not the game&apos;s disc: there is no TOLVANE.EXE on it.</source>
        <translation>Dieses Abbild ist nicht die CD des Spiels: Es enthält keine TOLVANE.EXE.</translation>
    </message>
    <message>
        <source>Could not unpack that disc image. Is it a .iso, or a .zip with one inside?</source>
        <translation>Dieses CD-Abbild konnte nicht entpackt werden. Ist es eine .iso-Datei oder eine .zip-Datei mit einer darin?</translation>
    </message>
    <message>
        <source>That image lies in the launcher&apos;s own disc folder, which unpacking empties first. Move it elsewhere.</source>
        <translation>Dieses Abbild liegt im CD-Ordner des Launchers, den das Entpacken zuerst leert. Verschieben Sie es an einen anderen Ort.</translation>
    </message>
    <message>
        <source>Could not read that disc image.</source>
        <translation>Dieses CD-Abbild konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Recompiling the game from your disc… (one to three minutes the first time)</source>
        <translation>Das Spiel wird aus Ihrer CD neu übersetzt… (beim ersten Mal ein bis drei Minuten)</translation>
    </message>
    <message>
        <source>This disc needs its own engine, and this app does not know where its source is. Run: make app CD=&lt;disc folder&gt;</source>
        <translation>Diese CD braucht eine eigene Engine, und diese App weiß nicht, wo deren Quellen liegen. Führen Sie aus: make app CD=&lt;CD-Ordner&gt;</translation>
    </message>
    <message>
        <source>Recompiling the game from your disc…</source>
        <translation>Das Spiel wird aus Ihrer CD neu übersetzt…</translation>
    </message>
    <message>
        <source>Engine built for this disc.</source>
        <translation>Engine für diese CD gebaut.</translation>
    </message>
    <message>
        <source>The build failed. See %1</source>
        <translation>Der Bau ist fehlgeschlagen. Siehe %1</translation>
    </message>
    <message>
        <source>Could not save settings: %1</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The game engine is missing from this app.</source>
        <translation>Dieser App fehlt die Spiel-Engine.</translation>
    </message>
    <message>
        <source>Could not start the game: %1</source>
        <translation>Das Spiel konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>Playing…</source>
        <translation>Spiel läuft…</translation>
    </message>
    <message>
        <source>The game stopped unexpectedly (code %1).</source>
        <translation>Das Spiel wurde unerwartet beendet (Code %1).</translation>
    </message>
    <message>
        <source>Cancelled, but could not remove %1: %2</source>
        <translation>Abgebrochen, aber %1 konnte nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>The engine will be built once the game has ended.</source>
        <translation>Die Engine wird gebaut, sobald das Spiel beendet ist.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <source>Could not check the engine: %1</source>
        <translation>Die Engine konnte nicht geprüft werden: %1</translation>
    </message>
    <message>
        <source>Could not lock the support folder: %1</source>
        <translation>Der Datenordner konnte nicht gesperrt werden: %1</translation>
    </message>
    <message>
        <source>Another launcher is unpacking a disc into this folder.</source>
        <translation>Ein anderer Launcher entpackt gerade eine CD in diesen Ordner.</translation>
    </message>
    <message>
        <source>Another launcher is building the engine for this folder.</source>
        <translation>Ein anderer Launcher baut gerade die Engine für diesen Ordner.</translation>
    </message>
    <message>
        <source>The game is running from this folder; wait until it has ended.</source>
        <translation>Das Spiel läuft aus diesem Ordner; warten Sie, bis es beendet ist.</translation>
    </message>
    <message>
        <source>Another launcher is using this folder.</source>
        <translation>Ein anderer Launcher verwendet diesen Ordner.</translation>
    </message>
    <message>
        <source>That folder is not a build kit: it has no %1.</source>
        <translation>Dieser Ordner ist kein Bau-Kit: Ihm fehlt %1.</translation>
    </message>
    <message>
        <source>Could not remember the build kit folder: %1</source>
        <translation>Der Ordner des Bau-Kits konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Cannot use %1: there is no such file or folder.</source>
        <translation>%1 kann nicht verwendet werden: Diese Datei oder dieser Ordner existiert nicht.</translation>
    </message>
    <message>
        <source>Cannot use %1: only a disc image (.iso, .img or .zip) or a folder with the disc&apos;s files will do.</source>
        <translation>%1 kann nicht verwendet werden: Nur ein CD-Abbild (.iso, .img oder .zip) oder ein Ordner mit den Dateien der CD ist möglich.</translation>
    </message>
    <message>
        <source>Cannot use %1: only a disc image (.iso or .img) or a folder with the disc&apos;s files will do.</source>
        <translation>%1 kann nicht verwendet werden: Nur ein CD-Abbild (.iso oder .img) oder ein Ordner mit den Dateien der CD ist möglich.</translation>
    </message>
    <message>
        <source>Only one disc image or one folder with the disc&apos;s files can be dropped here.</source>
        <translation>Hier kann nur ein CD-Abbild oder ein Ordner mit den Dateien der CD abgelegt werden.</translation>
    </message>
    <message>
        <source>The game stopped unexpectedly (signal %1, %2).</source>
        <translation>Das Spiel wurde unerwartet beendet (Signal %1, %2).</translation>
    </message>
    <message>
        <source>Could not remove %1: %2</source>
        <translation>%1 konnte nicht entfernt werden: %2</translation>
    </message>
    <message>
        <source>Could not unpack: %1 is in the way, and the launcher did not make it. Move it elsewhere.</source>
        <translation>Entpacken nicht möglich: %1 ist im Weg, und der Launcher hat es nicht angelegt. Verschieben Sie es an einen anderen Ort.</translation>
    </message>
    <message>
        <source>Could not unpack that disc image: %1</source>
        <translation>Dieses CD-Abbild konnte nicht entpackt werden: %1</translation>
    </message>
    <message>
        <source>That .zip holds a disc image, which only the build kit unpacks. Unzip it and choose the .iso inside.</source>
        <translation>Diese .zip-Datei enthält ein CD-Abbild, das nur das Bau-Kit entpackt. Entpacken Sie sie und wählen Sie die .iso-Datei darin.</translation>
    </message>
    <message>
        <source>Could not put the new disc in place: %1</source>
        <translation>Die neue CD konnte nicht an ihren Platz gebracht werden: %1</translation>
    </message>
    <message>
        <source>Disc unpacked, but the old disc could not be removed: %1 (%2)</source>
        <translation>CD entpackt, aber die alte CD konnte nicht entfernt werden: %1 (%2)</translation>
    </message>
    <message>
        <source>Could not start %1: %2</source>
        <translation>%1 konnte nicht gestartet werden: %2</translation>
    </message>
    <message>
        <source>Could not unpack: %1 is missing. It comes with %2.</source>
        <translation>Entpacken nicht möglich: %1 fehlt. Es gehört zu %2.</translation>
    </message>
    <message>
        <source>Could not unpack: %1 cannot be written to (%2).</source>
        <translation>Entpacken nicht möglich: In %1 kann nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>Could not unpack: the build kit&apos;s interpreter %1 is missing. Reinstall the kit folder %2.</source>
        <translation>Entpacken nicht möglich: Der Interpreter %1 des Bau-Kits fehlt. Installieren Sie den Kit-Ordner %2 neu.</translation>
    </message>
    <message>
        <source>Not enough space to unpack: it needs %1, and %2 has %3 free.</source>
        <translation>Nicht genug Platz zum Entpacken: Es werden %1 gebraucht, und %2 hat %3 frei.</translation>
    </message>
    <message>
        <source>Could not unpack: %1</source>
        <translation>Entpacken nicht möglich: %1</translation>
    </message>
    <message>
        <source>Could not build the engine: %1</source>
        <translation>Die Engine konnte nicht gebaut werden: %1</translation>
    </message>
    <message>
        <source>Could not look for discs in the drives: %1</source>
        <translation>In den Laufwerken konnte nicht nach CDs gesucht werden: %1</translation>
    </message>
    <message>
        <source>The game is running, but the launcher cannot follow it: %1</source>
        <translation>Das Spiel läuft, aber der Launcher kann ihm nicht folgen: %1</translation>
    </message>
    <message>
        <source>The desktop could not open %1.</source>
        <translation>Der Desktop konnte %1 nicht öffnen.</translation>
    </message>
    <message>
        <source>Playing…  ·  Saves not backed up: %1</source>
        <translation>Spiel läuft…  ·  Spielstände nicht gesichert: %1</translation>
    </message>
    <message>
        <source>Earlier saves cannot be restored while the game runs.</source>
        <translation>Frühere Spielstände lassen sich nicht zurückholen, während das Spiel läuft.</translation>
    </message>
    <message>
        <source>Could not restore the saves: %1</source>
        <translation>Die Spielstände konnten nicht zurückgeholt werden: %1</translation>
    </message>
    <message>
        <source>Earlier saves restored. The saves they replaced were backed up first.</source>
        <translation>Frühere Spielstände zurückgeholt. Die ersetzten Spielstände wurden vorher gesichert.</translation>
    </message>
    <message>
        <source>Report for help copied to the clipboard; it could not be saved as %1: %2</source>
        <translation>Bericht für die Hilfe in die Zwischenablage kopiert; er konnte nicht als %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Report for help copied to the clipboard and saved as %1.</source>
        <translation>Bericht für die Hilfe in die Zwischenablage kopiert und als %1 gespeichert.</translation>
    </message>
    <message>
        <source>Could not lock the support folder: launcher.lock there is not a plain file.</source>
        <translation>Der Datenordner konnte nicht gesperrt werden: launcher.lock ist dort keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>An unpack started by an earlier launcher is still running…</source>
        <translation>Ein früherer Launcher hat eine CD zu entpacken begonnen, und das läuft noch…</translation>
    </message>
    <message>
        <source>A build started by an earlier launcher is still running…</source>
        <translation>Ein früherer Launcher hat die Engine zu bauen begonnen, und das läuft noch…</translation>
    </message>
    <message>
        <source>That path is too long to use.</source>
        <translation>Dieser Pfad ist zu lang, um ihn zu verwenden.</translation>
    </message>
    <message>
        <source>This disc needs its engine built, and no build kit was found.</source>
        <translation>Für diese CD muss die Engine gebaut werden, und es wurde kein Bau-Kit gefunden.</translation>
    </message>
    <message>
        <source>The build kit folder will be used once the unpack has ended.</source>
        <translation>Der Ordner des Bau-Kits wird verwendet, sobald das Entpacken beendet ist.</translation>
    </message>
    <message>
        <source>The build kit folder will be used once the build has ended.</source>
        <translation>Der Ordner des Bau-Kits wird verwendet, sobald der Bau beendet ist.</translation>
    </message>
    <message>
        <source>The build kit folder will be used once the game has ended.</source>
        <translation>Der Ordner des Bau-Kits wird verwendet, sobald das Spiel beendet ist.</translation>
    </message>
    <message>
        <source>Build kit folder set.</source>
        <translation>Ordner des Bau-Kits festgelegt.</translation>
    </message>
</context>
<context>
    <name>verrowin::CancelButton</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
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
    <message>
        <source>Use a Build Kit Folder…</source>
        <translation>Ordner eines Bau-Kits verwenden…</translation>
    </message>
    <message>
        <source>Use the Disc in the Drive: %1</source>
        <translation>CD im Laufwerk verwenden: %1</translation>
    </message>
    <message>
        <source>Copy a Report for Help</source>
        <translation>Bericht für die Hilfe kopieren</translation>
    </message>
    <message>
        <source>%1  ·  from %2</source>
        <translation>%1  ·  aus %2</translation>
    </message>
    <message>
        <source>Unpacking %1</source>
        <translation>%1 wird entpackt</translation>
    </message>
    <message>
        <source>Into %1</source>
        <translation>Nach %1</translation>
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
        <source>Choose Build Kit Folder…</source>
        <translation>Ordner des Bau-Kits wählen…</translation>
    </message>
    <message>
        <source>No build kit was found. A build kit translates the game&apos;s program for this computer: a folder holding kit.json, python/ and verrowin_kit.py that a packager puts in the launcher&apos;s resources folder, or that you choose here.</source>
        <translation>Es wurde kein Bau-Kit gefunden. Ein Bau-Kit übersetzt das Programm des Spiels für diesen Computer: ein Ordner mit kit.json, python/ und verrowin_kit.py, den ein Paketbauer in den Ressourcenordner des Launchers legt oder den Sie hier wählen.</translation>
    </message>
    <message>
        <source>The engine can be built once the game has ended.</source>
        <translation>Die Engine kann gebaut werden, sobald das Spiel beendet ist.</translation>
    </message>
    <message>
        <source>The game&apos;s program is translated to native code from your disc, on this Mac.</source>
        <translation>Das Programm des Spiels wird aus Ihrer CD in nativen Code übersetzt, auf diesem Mac.</translation>
    </message>
    <message>
        <source>The game&apos;s program is translated to native code from your disc, on this computer.</source>
        <translation>Das Programm des Spiels wird aus Ihrer CD in nativen Code übersetzt, auf diesem Computer.</translation>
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
    <message>
        <source>The game is running.</source>
        <translation>Das Spiel läuft.</translation>
    </message>
    <message>
        <source>Play waits for the unpack to end.</source>
        <translation>Spielen wartet, bis das Entpacken beendet ist.</translation>
    </message>
    <message>
        <source>Play waits for the engine&apos;s build.</source>
        <translation>Spielen wartet auf den Bau der Engine.</translation>
    </message>
    <message>
        <source>Choose the game&apos;s disc first.</source>
        <translation>Wählen Sie zuerst die CD des Spiels.</translation>
    </message>
    <message>
        <source>Build the engine first.</source>
        <translation>Bauen Sie zuerst die Engine.</translation>
    </message>
    <message>
        <source>The game engine is missing.</source>
        <translation>Die Spiel-Engine fehlt.</translation>
    </message>
    <message>
        <source>Play waits for the engine check.</source>
        <translation>Spielen wartet auf die Prüfung der Engine.</translation>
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
    <message>
        <source>Quit and cancel the unpack?</source>
        <translation>Beenden und das Entpacken abbrechen?</translation>
    </message>
    <message>
        <source>Quit and cancel the build?</source>
        <translation>Beenden und den Bau abbrechen?</translation>
    </message>
    <message>
        <source>The disc stays as it was.</source>
        <translation>Die CD bleibt, wie sie war.</translation>
    </message>
    <message>
        <source>The engine stays as it was.</source>
        <translation>Die Engine bleibt, wie sie war.</translation>
    </message>
    <message>
        <source>Quit and Cancel the Unpack</source>
        <translation>Beenden und Entpacken abbrechen</translation>
    </message>
    <message>
        <source>Quit and Cancel the Build</source>
        <translation>Beenden und Bau abbrechen</translation>
    </message>
    <message>
        <source>Keep Unpacking</source>
        <translation>Weiter entpacken</translation>
    </message>
    <message>
        <source>Keep Building</source>
        <translation>Weiter bauen</translation>
    </message>
</context>
<context>
    <name>verrowin::LogTail</name>
    <message>
        <source>Last lines of the log</source>
        <translation>Letzte Zeilen des Protokolls</translation>
    </message>
</context>
<context>
    <name>verrowin::LogWindow</name>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>Copy All</source>
        <translation>Alles kopieren</translation>
    </message>
    <message>
        <source>Open in Editor</source>
        <translation>Im Editor öffnen</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Find in the log</source>
        <translation>Im Protokoll suchen</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Vorheriges</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächstes</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Could not read the log: %1</source>
        <translation>Das Protokoll konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>There is no log at %1 now.</source>
        <translation>Unter %1 liegt jetzt kein Protokoll.</translation>
    </message>
    <message>
        <source>Could not read the log at %1.</source>
        <translation>Das Protokoll unter %1 konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The first %1 of the log are left out: this is its end.</source>
        <translation>Die ersten %1 des Protokolls sind ausgelassen: Dies ist sein Ende.</translation>
    </message>
    <message>
        <source>The desktop could not open %1.</source>
        <translation>Der Desktop konnte %1 nicht öffnen.</translation>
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
    <name>verrowin::RestoreSavesDialog</name>
    <message>
        <source>Restore Earlier Saves</source>
        <translation>Frühere Spielstände zurückholen</translation>
    </message>
    <message>
        <source>No earlier saves yet. They are backed up each time a game starts.</source>
        <translation>Noch keine früheren Spielstände. Sie werden bei jedem Spielstart gesichert.</translation>
    </message>
    <message>
        <source>The saves as they were before each game, newest first. The saves you have now are backed up before the chosen ones are put back.</source>
        <translation>Die Spielstände, wie sie vor jedem Spiel waren, die neuesten zuerst. Die jetzigen Spielstände werden gesichert, bevor die gewählten zurückkommen.</translation>
    </message>
    <message>
        <source>Slot</source>
        <translation>Platz</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <source>Earlier saves</source>
        <translation>Frühere Spielstände</translation>
    </message>
    <message>
        <source>Restore These Saves</source>
        <translation>Diese Spielstände zurückholen</translation>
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
    <message>
        <source>Restore Earlier Saves…</source>
        <translation>Frühere Spielstände zurückholen…</translation>
    </message>
</context>
<context>
    <name>verrowin::StartupSection</name>
    <message>
        <source>Starting up</source>
        <translation>Beim Start</translation>
    </message>
</context>
<context>
    <name>verrowin::StatusLine</name>
    <message>
        <source>Open Log</source>
        <translation>Protokoll öffnen</translation>
    </message>
    <message>
        <source>Copy a Report for Help</source>
        <translation>Bericht für die Hilfe kopieren</translation>
    </message>
</context>
<context>
    <name>verrowin::UnpackProgress</name>
    <message>
        <source>Unpacking</source>
        <translation>Entpacken</translation>
    </message>
    <message>
        <source>Checking the unpacked disc…</source>
        <translation>Die entpackte CD wird geprüft…</translation>
    </message>
</context>
</TS>
