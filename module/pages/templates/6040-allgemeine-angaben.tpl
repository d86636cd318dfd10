# CKalmAllgemeineAngabenPage: its controls come with the page.
page 6040 "Allgemeine Daten" cols 4
