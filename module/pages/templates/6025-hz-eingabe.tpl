# CKalmHzEingabePage: its controls come with the page.
page 6025 "Heizung" cols 4
