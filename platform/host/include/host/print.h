// The host's print dialog without a window: the modules' print topics numbered in tree
// order, asked whether they are available, prepared and rendered page by page into a PDF
// file, PNG files or PNG images for a preview.
#pragma once

#include <string>
#include <vector>

#include "mfc/cstring.h"

class CDruckThema;

namespace kalm::host {

struct PrintTopicInfo {
  int number = 0;  // from 1, over every topic with a callback, roots first, in tree order
  CString title;
  bool available = false;
  CDruckThema* topic = nullptr;
};

// Every printable topic of the roots the modules added, each asked with both contexts 0.
std::vector<PrintTopicInfo> ListPrintTopics();

// One rendered page, PNG bytes.
struct PageImage {
  int topic = 0;
  int page = 0;  // from 1 within its topic
  std::string png;
};

struct PrintOutcome {
  bool ok = false;
  CString error;                  // names the topic that failed
  std::vector<CString> warnings;  // pictures not shown
  std::vector<CString> files;     // what was written
};

// Prepares each topic in the order given and renders all its pages before the next is
// prepared. out ends in ".pdf": one A4-sized PDF document of every page, written whole;
// ".png": FILE-1.png, FILE-2.png... at 96 dpi. A topic that is unknown, not available, not
// prepared, without an accepted layout or without pages fails the whole print: nothing is
// written then.
PrintOutcome PrintTopics(const std::vector<int>& numbers, const CString& out);

// The print data of each topic in the order given, rendering nothing: the engines are put in
// data mode (any layout path accepted unread) for the run. Per topic one line
// "N<TAB>layout<TAB>FILE", then one line "N<TAB>PATH<TAB>NAME<TAB>VALUE" per write in order;
// PATH is the record's child numbers from 1 ("1/2"; "." the tree itself), and line breaks
// and tabs in a value are written "\n", "\r" and "\t". A topic that is unknown, not
// available or not prepared fails the whole run, and text stays empty.
PrintOutcome PrintTopicData(const std::vector<int>& numbers, std::string& text);

// The pages of one topic as PNG images at the resolution, for a preview.
PrintOutcome PreviewPages(int number, double dpi, std::vector<PageImage>& pages);
// The output pane's report layout filled from its tree (SetReportMask), likewise.
PrintOutcome PreviewReportMask(double dpi, std::vector<PageImage>& pages);

}  // namespace kalm::host
