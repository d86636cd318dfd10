# CKalmVePage: its controls come with the page.
page 6013 "Volumen" cols 4
