// Datei → Drucken: the print topics of the open project, the pages of the chosen ones as a
// preview, and the PDF written where the file dialog says (kalm print's engine).
#pragma once

#include <vector>

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace kalm::gui {

class PrintDialog : public QDialog {
 public:
  explicit PrintDialog(QWidget* parent = nullptr);

  // The chosen topics' numbers, in list order.
  std::vector<int> ChosenTopics() const;
  // Shows the pages of the chosen topics (or why they cannot be printed).
  void ShowPreview();
  // Asks for the PDF file and prints the chosen topics into it; false when nothing was
  // written (cancelled, nothing chosen, a topic failed: a box says why).
  bool SavePdf();

  QListWidget* Topics() const { return topics_; }
  // The preview's page images, in order.
  const std::vector<QLabel*>& PreviewPages() const { return pages_; }
  QLabel* Status() const { return status_; }

 private:
  QListWidget* topics_ = nullptr;
  QVBoxLayout* pageLayout_ = nullptr;
  std::vector<QLabel*> pages_;
  QLabel* status_ = nullptr;
  QPushButton* save_ = nullptr;
};

}  // namespace kalm::gui
