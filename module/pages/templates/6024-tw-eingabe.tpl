# CKalmTWEingabePage: its controls come with the page.
page 6024 "Trinkwasser" cols 4
