// The fixed look of the renderer and its shots: Fusion, a fixed palette, Liberation Sans in
// pixel sizes, no cursor blink, so two renders of the same state are the same pixels.
#pragma once

#include <string>

#include <QString>

class CWnd;
class QApplication;

namespace kalm::qtview {

// The gallery: a page of the renderer's own with a control of each kind.
constexpr unsigned kGalleryTemplate = 9700;
// Its 10 x 10 CWndFrm, the hover frame of the installation diagram.
constexpr unsigned kGalleryFrame = 9711;

void ApplyFixedLook(QApplication& app);
// Makes the gallery's template known under the program's own resources (once).
void RegisterGallery();
// Binds the gallery's own window classes (its CWndFrm) on a page made from its template.
void BindGallery(CWnd& page);
// Renders the page template id (its controls as the template makes them) into OUT, written
// whole or not at all. False with a message in error for an unknown template or an OUT
// that cannot be written.
bool ShotOfTemplate(unsigned id, const QString& out, std::string& error);

}  // namespace kalm::qtview
