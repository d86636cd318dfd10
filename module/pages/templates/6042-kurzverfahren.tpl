# CKalmKurzverfahrenPage: region and house type of the typology, the age class with its q_h
# and picture, the entered area, A/Ve as on the quick entry; the construction year and the
# equivalent-building button shown at initial update.
page 6042 "Geb\u00e4ude-Kurzverfahren" cols 6
groupbox - "Geb\u00e4udetypologie" cols 6
  row
    radio 5241 "Alte Bundesl\u00e4nder" group region span 2
    radio 5242 "Neue Bundesl\u00e4nder" group region span 2
  row
    radio 5152 "Freistehende Ein-/ Zweifamilienh\u00e4user" group haustyp span 2
    radio 5153 "Reihenh\u00e4user" group haustyp span 2
    radio 5154 "Kleine Mehrfamilienh\u00e4user" group haustyp span 2
  row
    radio 5041 "Gro\u00dfe Mehrfamilienh\u00e4user" group haustyp span 2
    radio 5042 "Hochh\u00e4user" group haustyp span 2
end
groupbox 5069 "Spezifischer Heizw\u00e4rmebedarf qh" cols 6
  row
    listbox 5026 span 3 size 290x120 ownerdraw notify
    custom 5243 class CquoImageWnd span 3 size 180x120
  row
    static - "qh"
    edit 5036 readonly
    static - "kWh/(m\u00b2a)"
end
groupbox 5067 "Fl\u00e4che" cols 6
  row
    radio 5044 "Nutzfl\u00e4che An" group flaeche span 3
    radio 5045 "Wohnfl\u00e4che A" group flaeche span 3
  row
    static - "An"
    edit 5014
    static - "m\u00b2"
    static - "A"
    edit 5015
    static - "m\u00b2"
end
groupbox 5281 "Baujahr" cols 6 hidden
  row
    edit 5124 span 2 hidden
end
groupbox 5068 "Verh\u00e4ltnis A/Ve" cols 6
  row
    listbox 1158 span 3 size 290x255 ownerdraw notify
    slider 5065 size 40x255 vertical noticks
    edit 5064
    static - "1/m"
end
row
  button 5271 "Erzeuge detailliertes Ersatzgeb\u00e4ude ..." span 3 hidden
