// Stand-ins for the variant's energy values until their own implementation is merged.
#include "frame/variante.h"

double CKalmVariante::GetQh() const {
  switch (enEingabeVerfahren) {
    case 0: return m_dqh;
    case 1: return m_bIstReferenz ? m_dSeQhRef : m_dSeQh;
    case 2: return m_dKvQh;
    default: return 0.0;
  }
}

double CKalmVariante::GetPrimaerenergiefaktor(int traeger) {
  const CBrennstoff* b = GetEnergietraeger(traeger);
  return b != nullptr ? b->Fp : 1.0;
}

double CKalmVariante::GetAnlagenLuftwechsel() { return 0.0; }
