// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace verrowin {

class DiscSection;
class FooterBar;
class HeaderBand;
class LauncherModel;
class PictureSection;
class SavesSection;
class StartupSection;

// The window's content: the header band, the form of four sections and the
// footer bar, stacked. It holds no state: every change the model announces
// is shown by one refresh() that reads the model again.
class LauncherView final : public QWidget {
  Q_OBJECT

 public:
  explicit LauncherView(LauncherModel& model, QWidget* parent = nullptr);
  void refresh();

  HeaderBand* header() const { return m_header; }
  QWidget* form() const { return m_form; }
  DiscSection* discSection() const { return m_disc; }
  StartupSection* startupSection() const { return m_startup; }
  PictureSection* pictureSection() const { return m_picture; }
  SavesSection* savesSection() const { return m_saves; }
  FooterBar* footer() const { return m_footer; }

 private:
  LauncherModel& m_model;
  HeaderBand* m_header;
  QWidget* m_form;
  DiscSection* m_disc;
  StartupSection* m_startup;
  PictureSection* m_picture;
  SavesSection* m_saves;
  FooterBar* m_footer;
};

}  // namespace verrowin
