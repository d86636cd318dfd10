# CKalmDruckdatenVbDlg: the issuer's declarations of a residential consumption certificate.
dialog 6060 "Druckdaten f\u00fcr den Energieausweis - Verbrauch Wohngeb\u00e4ude" cols 4
groupbox - "Anlass der Ausstellung des Energieausweises" cols 4
  row
    radio 5160 "Neubau" group anlass
    radio 5161 "Vermietung/ Verkauf" group anlass
    radio 5162 "Modernisierung" group anlass
    radio 5163 "Sonstiges (freiwillig)" group anlass
end
groupbox - "Datenerhebung durch" cols 4
  row
    radio 5151 "Aussteller" group erhoben
    radio 5152 "Eigent\u00fcmer" group erhoben
end
row
  check 5140 "Dem Energieausweis sind zus\u00e4tzliche Informationen zur energetischen Qualit\u00e4t beigef\u00fcgt " span 4
row
  static - "Baujahr Geb\u00e4ude"
  edit 5124
  static - "Anzahl Wohneinheiten"
  edit 5126
row
  static - "Geb\u00e4udeteil"
  edit 5127
  static - "Baujahr Anlage"
  edit 5125
groupbox - "Erneuerbare Energien" cols 4
  row
    static - "Art:"
    edit 5334 span 3
  row
    static - "Verwendung:"
    edit 5130 span 3
end
groupbox - "Art der L\u00fcftung/ K\u00fchlung" cols 4
  row
    check 5146 "Fensterl\u00fcftung" span 2
    check 5148 "Schachtl\u00fcftung" span 2
  row
    check 5147 "L\u00fcftungsanlage mit W\u00e4rmer\u00fcckgewinnung" span 2
    check 5149 "L\u00fcftungsanlage ohne W\u00e4rmer\u00fcckgewinnung" span 2
  row
    edit 5054 span 2
    check 5333 "Anlage zur K\u00fchlung" span 2
end
groupbox - "Erg\u00e4nzende Erl\u00e4uterungen zu den Angaben im Energieausweis (Kalm 2014)" cols 4
  row
    edit 5332 multiline vscroll span 4
end
row
  button 1 "Beenden" col 4 default
