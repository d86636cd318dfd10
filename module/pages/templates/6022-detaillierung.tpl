# CKalmDetaillierungPage: its controls come with the page.
page 6022 "Ergebnis" cols 4
