# CKalmHtEinfachPage: its controls come with the page.
page 6002 "Schnelleingabe" cols 4
