# Pages for the host's page-manager and form-view tests.
page 7001 "Eins" cols 4
row
  edit 100
  check 101 "Haken"
  button 102 "Knopf"
row
  listbox 200
  listbox 201
  listbox 202

page 7002 "Zwei" cols 2
row
  edit 300
  edit 301 readonly
