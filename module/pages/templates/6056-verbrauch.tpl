# CKalmVerbrauchPage: its controls come with the page.
page 6056 "Verbrauch" cols 4
