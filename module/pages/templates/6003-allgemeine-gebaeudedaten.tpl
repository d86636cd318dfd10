# CKalmAllgemeineGebaeudedatenPage: its controls come with the page.
page 6003 "Geb\u00e4udedaten" cols 4
