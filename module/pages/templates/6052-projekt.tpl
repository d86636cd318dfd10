# CKalmProjektPage: its controls come with the page.
page 6052 "GEG/Kalm-Projekt" cols 4
