// CKalmVolumenKoerper: volumes and base areas by shape, the cache, the marking setters.
#include "model/volumenkoerper.h"

#include <cmath>
#include <numbers>

#include "QHTBase.h"
#include "frame/variante.h"

namespace {

// Computes the volume and base area of a body from its shape and dimensions. The setters ignore an
// equal value; otherwise they call Geaendert, which marks the cached volume stale and the owner's
// geometry modified, and then store the value. GetVolumen computes only while the dirty flag is
// set, so code that writes a public field directly must set the flag itself. The base area is
// worked out anew on each call. The template bodies are one object shared by the whole process.
constexpr double kEps = 1e-10;
constexpr int kModulId = 32;
constexpr int kSeiteVolumen = 5;

}  // namespace

CKalmVolumenKoerper::CKalmVolumenKoerper(CKalmVariante* owner) : m_pOwner(owner) {}

CKalmVolumenKoerper::CKalmVolumenKoerper(int art, CKalmVariante* owner) : m_pOwner(owner), m_nArt(art) {}

// Numbers are compared exactly, without a tolerance.
bool CKalmVolumenKoerper::operator==(const CKalmVolumenKoerper& o) const {
  return m_nArt == o.m_nArt && m_dFaktor == o.m_dFaktor && m_dLaenge == o.m_dLaenge && m_dBreite == o.m_dBreite &&
         m_Hoehe == o.m_Hoehe && m_dDurchmesser == o.m_dDurchmesser && m_dSeiteA == o.m_dSeiteA &&
         m_dSeiteB == o.m_dSeiteB && m_dSeiteC == o.m_dSeiteC && m_dFlaeche == o.m_dFlaeche &&
         m_dRaumvolumen == o.m_dRaumvolumen;
}

// Equal inputs mark nothing. The owner stays the body's own, and changing the returned copy does
// not affect this body.
CKalmVolumenKoerper CKalmVolumenKoerper::Assign(const CKalmVolumenKoerper& q) {
  SetKoerperArt(q.m_nArt);
  SetFaktor(q.m_dFaktor);
  SetLaenge(q.m_dLaenge);
  SetBreite(q.m_dBreite);
  SetHoeheText(q.m_Hoehe);
  SetDurchmesser(q.m_dDurchmesser);
  SetSeiteA(q.m_dSeiteA);
  SetSeiteB(q.m_dSeiteB);
  SetSeiteC(q.m_dSeiteC);
  SetFlaeche(q.m_dFlaeche);
  SetRaumvolumen(q.m_dRaumvolumen);
  return *this;
}

double CKalmVolumenKoerper::BerechneVolumen() {
  const double H = m_Hoehe.Value();
  const double F = m_dFaktor;
  switch (static_cast<enKoerperArt>(m_nArt)) {
    case enKoerperArt::Quader:
      // Factor 1 with 4 x 3 x 2.5 m gives 30 m³; factor -1 makes it a deduction of -30 m³.
      return F * m_dLaenge * m_dBreite * H;
    case enKoerperArt::HalberQuader:
      return F * m_dLaenge * m_dBreite * H * 0.5;
    case enKoerperArt::Pyramide:
      return F / 3.0 * m_dLaenge * m_dBreite * H;
    case enKoerperArt::Zylinder: {
      const double r = m_dDurchmesser / 2.0;
      return F * std::numbers::pi * r * r * H;
    }
    case enKoerperArt::Dreieck: {
      // Heron's formula; a set of sides that makes no triangle gives no volume.
      const double a = m_dSeiteA, b = m_dSeiteB, c = m_dSeiteC;
      // Sides 3, 4 and 5 give s = 6 and x = 3 * 6 * 2 * 1 = 36, so an area of 6 m²; a depth of 10
      // m makes 60 m³.
      const double s = (a + b + c) / 2.0;
      const double x = (s - a) * s * (s - b) * (s - c);
      // Sides 1, 2 and 3 lie flat and give x = 0; sides still at 0 end here too.
      if (x > kEps) return std::sqrt(x) * m_dBreite * F;
      // The message needs an owner to name, and a reference variant stays silent. As a volume of 0
      // is not cached, it is printed again on each GetVolumen.
      if (m_pOwner != nullptr && !m_pOwner->m_bIstReferenz) {
        CString text;
        text.Format(L" (%s) Die Seitenl\u00e4ngen eines freien Deiecks sind nicht korrekt.",
                    m_pOwner->Bezeichnung().GetString());
        CAusgabePage::PrintError(m_pOwner, kSeiteVolumen, kModulId, text);
      }
      return 0.0;
    }
    case enKoerperArt::Raumvolumen:
      // The volume is taken over as it stands, without the factor.
      return m_dRaumvolumen;
    case enKoerperArt::FlaecheHoehe:
      return F * m_dFlaeche * H;
  }
  // Reached for a stored shape number outside the enumeration.
  return 0.0;
}

double CKalmVolumenKoerper::GetVolumen() {
  if (!m_bDirty) return m_dVolumen;
  const double v = BerechneVolumen();
  // A volume of 0 is computed again next time: its inputs are probably still being entered.
  if (std::fabs(v) > kEps) m_bDirty = 0;
  m_dVolumen = v;
  return v;
}

// May compute, and so may print the triangle message.
bool CKalmVolumenKoerper::HasVolumen() { return std::fabs(GetVolumen()) > kEps; }

double CKalmVolumenKoerper::GetGrundflaeche() {
  const double F = m_dFaktor;
  double g = 0.0;
  switch (static_cast<enKoerperArt>(m_nArt)) {
    case enKoerperArt::Quader:
    case enKoerperArt::HalberQuader:
    case enKoerperArt::Pyramide:
      g = F * m_dLaenge * m_dBreite;
      break;
    case enKoerperArt::Zylinder: {
      const double r = m_dDurchmesser / 2.0;
      g = F * std::numbers::pi * r * r;
      break;
    }
    case enKoerperArt::Dreieck:
      // The prism rests on side a: 3 m by a depth of 10 m is 30 m².
      g = m_dSeiteA * m_dBreite;
      break;
    case enKoerperArt::Raumvolumen:
      g = 0.0;
      break;
    case enKoerperArt::FlaecheHoehe:
      g = m_dFlaeche;
      break;
  }
  m_dGrundflaeche = g;
  return g;
}

bool CKalmVolumenKoerper::IsLeer() const {
  static CKalmVolumenKoerper leer;
  // Only the shape has to follow, since the comparison ignores owner, flag and results. The
  // default factor is 1, so a body with another factor is not empty.
  leer.m_nArt = m_nArt;
  return *this == leer;
}

void CKalmVolumenKoerper::Geaendert() {
  m_bDirty = 1;
  // Runs before the setter stores the new value, so whatever reads the body during this call still
  // sees the old one.
  if (m_pOwner != nullptr) m_pOwner->SetModifiedGeometrie();
}

#define KALM_KOERPER_SETTER(Name, Typ, Feld) \
  void CKalmVolumenKoerper::Name(Typ wert) { \
    if (Feld == wert) return;                \
    Geaendert();                             \
    Feld = wert;                             \
  }

// A change of shape leaves the other dimensions alone, so switching back finds them again.
KALM_KOERPER_SETTER(SetKoerperArt, int, m_nArt)
KALM_KOERPER_SETTER(SetFaktor, double, m_dFaktor)
KALM_KOERPER_SETTER(SetLaenge, double, m_dLaenge)
KALM_KOERPER_SETTER(SetBreite, double, m_dBreite)
KALM_KOERPER_SETTER(SetDurchmesser, double, m_dDurchmesser)
KALM_KOERPER_SETTER(SetSeiteA, double, m_dSeiteA)
KALM_KOERPER_SETTER(SetSeiteB, double, m_dSeiteB)
KALM_KOERPER_SETTER(SetSeiteC, double, m_dSeiteC)
KALM_KOERPER_SETTER(SetFlaeche, double, m_dFlaeche)
KALM_KOERPER_SETTER(SetRaumvolumen, double, m_dRaumvolumen)

#undef KALM_KOERPER_SETTER

void CKalmVolumenKoerper::SetHoeheText(const CString& hoehe) {
  if (m_Hoehe == hoehe) return;
  Geaendert();
  m_Hoehe = hoehe;
}

// Callers get the shared object itself, so what they change is seen by all later callers.
CKalmKoerperVorlagen& KoerperVorlagen() {
  static CKalmKoerperVorlagen vorlagen;
  return vorlagen;
}

// Overwrites the contents in place; references handed out earlier stay valid.
void ResetKoerperVorlagen() { KoerperVorlagen() = CKalmKoerperVorlagen(); }
