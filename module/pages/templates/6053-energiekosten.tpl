# CEnergiekostenDlg: its controls come with the energy-cost dialog.
dialog 6053 "Energiekosten" cols 1
