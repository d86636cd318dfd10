/*
 * Lists the print topics, shows the selected ones as page images and writes them to a PDF. A
 * changed selection or a press of the save button posts work to the ActionQueue, where ShowPreview
 * replaces the page labels or SavePdf runs the print. Both read the selection afresh through
 * ChosenTopics, so the PDF is made from the topics themselves and not from the preview images. The
 * save button is enabled only once a preview has produced pages.
 */
#include "print_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>

#include "afxdlgs.h"
#include "host/print.h"
#include "main_window.h"
#include "qtview/mirror.h"

namespace kalm::gui {

namespace {

// The preview's resolution: an A4 page about 400 pixels wide.
constexpr double kPreviewDpi = 48;
// Each list item carries its topic number under this role, so a selection maps back to topics
// without parsing the visible text.
constexpr int kNumberRole = Qt::UserRole;
constexpr wchar_t kPdfFilter[] = L"PDF-Dokumente (*.pdf)|*.pdf||";

// Case is ignored: "plan.PDF" passes, while "plan.pdf.png" does not.
bool EndsWithPdf(const CString& path) { return path.GetLength() >= 4 && path.Right(4).CompareNoCase(L".pdf") == 0; }

}  // namespace

PrintDialog::PrintDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(Q(Text("Drucken")));
  resize(900, 640);
  topics_ = new QListWidget;
  topics_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  for (const kalm::host::PrintTopicInfo& t : kalm::host::ListPrintTopics()) {
    QString text = QString::number(t.number) + QStringLiteral("  ") + Q(t.title);
    if (!t.available) text += QStringLiteral(" (") + Q(Text("nicht verfügbar")) + QStringLiteral(")");
    auto* item = new QListWidgetItem(text, topics_);
    item->setData(kNumberRole, t.number);
    // A topic that is not available for this project cannot be chosen.
    if (!t.available) item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
  }
  auto* pageArea = new QWidget;
  pageLayout_ = new QVBoxLayout(pageArea);
  pageLayout_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  status_ = new QLabel;
  status_->setWordWrap(true);
  pageLayout_->addWidget(status_);
  auto* scroll = new QScrollArea;
  scroll->setWidget(pageArea);
  scroll->setWidgetResizable(true);
  auto* split = new QSplitter(Qt::Horizontal);
  split->addWidget(topics_);
  split->addWidget(scroll);
  split->setStretchFactor(1, 1);

  auto* buttons = new QDialogButtonBox;
  save_ = buttons->addButton(Q(Text("Als PDF speichern...")), QDialogButtonBox::ActionRole);
  save_->setEnabled(false);
  QPushButton* close = buttons->addButton(Q(Text("Schließen")), QDialogButtonBox::RejectRole);
  save_->setAutoDefault(false);
  close->setAutoDefault(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(split, 1);
  layout->addWidget(buttons);

  // Preparing a topic runs the module: queued as the user's actions are.
  QObject::connect(topics_, &QListWidget::itemSelectionChanged, this,
                   [this] { kalm::qtview::ActionQueue::Post([this] { ShowPreview(); }); });
  QObject::connect(save_, &QPushButton::clicked, this, [this] { kalm::qtview::ActionQueue::Post([this] { SavePdf(); }); });
  QObject::connect(close, &QPushButton::clicked, this, &QDialog::reject);
  status_->setText(Q(Text("Wählen Sie die Themen, die gedruckt werden sollen.")));
}

std::vector<int> PrintDialog::ChosenTopics() const {
  std::vector<int> numbers;
  // Walking the rows gives list order whatever the order of clicking: choosing row 3 and then row
  // 1 yields row 1's number first.
  for (int i = 0; i < topics_->count(); ++i) {
    QListWidgetItem* item = topics_->item(i);
    if (item->isSelected()) numbers.push_back(item->data(kNumberRole).toInt());
  }
  return numbers;
}

void PrintDialog::ShowPreview() {
  // Deleting a label also takes it out of pageLayout_, which keeps status_ as its first entry. The
  // pointers dangle from here on, so pages_ is emptied at once.
  for (QLabel* page : pages_) delete page;
  pages_.clear();
  const std::vector<int> numbers = ChosenTopics();
  // Off until the end, so that an early return below leaves nothing to save.
  save_->setEnabled(false);
  status_->setText(numbers.empty() ? Q(Text("Wählen Sie die Themen, die gedruckt werden sollen.")) : QString());
  QStringList warnings;
  // The preview is all or nothing. With topics 1, 2 and 3 chosen and 2 failing, the pages already
  // added for 1 are removed and 3 is never asked for.
  for (int number : numbers) {
    std::vector<kalm::host::PageImage> images;
    const kalm::host::PrintOutcome r = kalm::host::PreviewPages(number, kPreviewDpi, images);
    if (!r.ok) {
      // One topic that cannot be printed fails the print: no pages, the reason instead.
      for (QLabel* page : pages_) delete page;
      pages_.clear();
      status_->setText(Q(r.error));
      return;
    }
    for (const CString& w : r.warnings) warnings << Q(w);
    for (const kalm::host::PageImage& image : images) {
      QPixmap pixmap;
      // The PNG is decoded here into the pixmap, which does not depend on images; that vector is
      // gone after this topic.
      pixmap.loadFromData(reinterpret_cast<const uchar*>(image.png.data()), static_cast<uint>(image.png.size()), "PNG");
      auto* page = new QLabel;
      page->setPixmap(pixmap);
      page->setFrameShape(QFrame::Box);
      pageLayout_->addWidget(page);
      pages_.push_back(page);
    }
  }
  // Several topics can raise the same warning; it is shown once, at its first position.
  warnings.removeDuplicates();
  if (!warnings.isEmpty()) status_->setText(warnings.join(QLatin1Char('\n')));
  save_->setEnabled(!pages_.empty());
}

bool PrintDialog::SavePdf() {
  const std::vector<int> numbers = ChosenTopics();
  // The call is queued and the method is public, so the enabled button is no proof that something
  // is still selected.
  if (numbers.empty()) {
    AfxMessageBox(Text("Wählen Sie die Themen, die gedruckt werden sollen."), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  CFileDialog dialog(FALSE, L"pdf", L"Energieausweis.pdf", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kPdfFilter);
  if (dialog.DoModal() != IDOK) return false;
  CString path = dialog.GetPathName();
  // The engine writes PNG files for another ending; this command writes a PDF.
  if (!EndsWithPdf(path)) path += L".pdf";
  const kalm::host::PrintOutcome r = kalm::host::PrintTopics(numbers, path);
  if (!r.ok) {
    AfxMessageBox(Text("Es wurde nichts gedruckt: ") + r.error, MB_OK | MB_ICONERROR);
    return false;
  }
  status_->setText(Q(Text("Gespeichert: ")) + Q(path));
  return true;
}

}  // namespace kalm::gui
