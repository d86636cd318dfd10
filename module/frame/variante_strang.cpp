// The variant's answers to what the calculation chains of its lines read.
#include "calc/anlagenkennwerte.h"
#include "frame/projekt_zugriff.h"
#include "frame/variante.h"

double CKalmVariante::GetHeiztage() { return ::GetHeiztage(this); }
double CKalmVariante::GetGradtagzahl() { return ::GetGradtagzahl(this); }
double CKalmVariante::GetGradstunden() { return ::GetGradstunden(this); }
double CKalmVariante::GetUmgebungstemperatur(int lage) { return ::GetUmgebungstemperatur(this, lage); }

double CKalmVariante::GetAuslegungsheizlast() {
  // H_T and H_V [W/K] as the heat balance left them.
  return DesignHeatLoad(enEingabeVerfahren, m_dHT, m_dBilanz1, GetQh(), GetAN(true));
}
