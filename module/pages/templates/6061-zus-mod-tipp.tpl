# CKalmZusModTippDlg: the chosen variant's own recommendation, the base variant's
# additional recommendations and two print-data flags. The 2009 edition shows the
# estimate 5298 in place of the kinds, payback times and costs.
dialog 6061 "Modernisierungsma\u00dfnahmen" cols 4
groupbox - "Modernisierungstipps der Geb\u00e4ude-Varianten" cols 4
  row
    combo 5299 droplist vscroll span 4
  row
    radio 5151 "gr\u00f6\u00dfere Modernisierung" group art span 2
    radio 5160 "Einzelma\u00dfnahme" group art span 2
  row
    static - "Bau- oder Anlagenteil"
    combo 5360 droplist vscroll span 3
  row
    static 5342 "Amortisationszeit [a]"
    edit 5337
    static 5341 "Kosten [\u20ac/gesparter kWh]"
    edit 5338
  row
    static - "Ma\u00dfnahmenbeschreibung" span 4
  row
    edit 5297 multiline vscroll span 4
end
groupbox - "Zus\u00e4tzliche Modernisierungstipps (mit abgesch\u00e4tzten Einsparungen)" cols 4
  row
    combo 5039 droplist vscroll span 2
    button 5301 "Neu"
    button 5300 "Entfernen"
  row
    radio 5153 "gr\u00f6\u00dfere Modernisierung" group zart span 2
    radio 5161 "Einzelma\u00dfnahme" group zart span 2
  row
    static - "Bau- oder Anlagenteil"
    combo 5361 droplist vscroll span 3
  row
    static 5343 "Gesch\u00e4tzter Endenergie/ Verbrauchskennwert der Ma\u00dfnahme" span 2
    edit 5298
    static 5344 "kWh/(m\u00b2a)"
  row
    static 5345 "Amortisationszeit [a]"
    edit 5339
    static 5346 "Kosten [\u20ac/gesparter kWh]"
    edit 5340
  row
    static - "Ma\u00dfnahmenbeschreibung" span 4
  row
    edit 5265 multiline vscroll span 4
end
row
  check 5362 "Einsparungen sind m\u00f6glich" span 2
  check 5363 "Weitere Empfehlungen auf gesondertem Blatt" span 2
row
  button 1 "Beenden" col 4 default
