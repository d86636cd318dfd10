// The fixed look of the renderer and its shots: Fusion, a fixed palette, Liberation Sans in
// pixel sizes, no cursor blink, so two renders of the same state are the same pixels.
#pragma once

#include <memory>

#include <string>

#include <QString>

#include "mfc/view.h"

class QApplication;

namespace kalm::qtview {

// The gallery: a page of the renderer's own with a control of each kind.
constexpr unsigned kGalleryTemplate = 9700;
// Its 10 x 10 CWndFrm, the hover frame of the installation diagram.
constexpr unsigned kGalleryFrame = 9711;

// Its grid of building parts, whose cells its page answers.
constexpr unsigned kGalleryGrid = 9723;

// The gallery's page: a page of its template that answers its grid's cells.
class GalleryPage : public CFormView {
 public:
  GalleryPage() : CFormView(kGalleryTemplate) {}
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

void ApplyFixedLook(QApplication& app);
// Makes the gallery's template known under the program's own resources (once).
void RegisterGallery();
// Binds the gallery's own window classes on a page made from its template: its CWndFrm,
// picture, bitmap button, image window, owner-drawn lists and grid, and fills its lists.
void BindGallery(CWnd& page);
// The page of template id, made visible in frame; for the gallery its own page with its
// windows bound. Null when the page cannot be made.
std::unique_ptr<CFormView> CreateTemplatePage(unsigned id, CWnd& frame);
// Renders the page template id (its controls as the template makes them) into OUT, written
// whole or not at all. False with a message in error for an unknown template or an OUT
// that cannot be written.
bool ShotOfTemplate(unsigned id, const QString& out, std::string& error);

}  // namespace kalm::qtview
