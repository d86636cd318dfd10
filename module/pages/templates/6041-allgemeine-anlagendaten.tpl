# CKalmAllgemeineAnlagendatenPage: its controls come with the page.
page 6041 "Anlagentechnik" cols 4
