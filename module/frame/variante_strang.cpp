// The variant's answers to what the calculation chains of its lines read.
#include "calc/anlagenkennwerte.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"

double CKalmVariante::GetHeiztage() { return ::GetHeiztage(this); }
double CKalmVariante::GetGradtagzahl() { return ::GetGradtagzahl(this); }
double CKalmVariante::GetGradstunden() { return ::GetGradstunden(this); }
double CKalmVariante::GetUmgebungstemperatur(int lage) { return ::GetUmgebungstemperatur(this, lage); }

double CKalmVariante::GetAuslegungsheizlast() {
  // H_V is not kept by the variant: the envelope input takes H_T alone until the heat
  // balance stores it.
  return DesignHeatLoad(enEingabeVerfahren, m_dHT, 0.0, GetQh(), GetAN(true));
}
