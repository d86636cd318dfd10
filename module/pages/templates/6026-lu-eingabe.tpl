# CKalmLuEingabePage: its controls come with the page.
page 6026 "L\u00fcftung" cols 4
