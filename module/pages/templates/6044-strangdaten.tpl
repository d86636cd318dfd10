# CKalmStrangdatenPage: its controls come with the page.
page 6044 "Strang anlegen" cols 4
