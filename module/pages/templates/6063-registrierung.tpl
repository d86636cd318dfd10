# CRegistrierungDlg: its controls come with the registration dialog.
dialog 6063 "Energieausweis-Registrierung" cols 1
