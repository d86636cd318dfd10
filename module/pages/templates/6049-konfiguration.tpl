# CKalmKonfigurationPage: its controls come with the page.
propertypage 6049 "GEG/Kalm" cols 4
