# CKalmKurzverfahrenPage: its controls come with the page.
page 6042 "Geb\u00e4ude-Kurzverfahren" cols 4
