# CKalmDiagrammeProduktePage: its controls come with the page.
page 6027 "Anlagen-Auswahl" cols 4
