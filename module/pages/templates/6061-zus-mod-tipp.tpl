# CKalmZusModTippDlg: its controls come with the recommendations dialog.
dialog 6061 "Modernisierungsma\u00dfnahmen" cols 1
