# CKalmDruckdatenVbNWGDlg: the issuer's declarations of a non-residential consumption
# certificate.
dialog 6062 "Druckdaten f\u00fcr den Energieausweis - Verbrauch Nichtwohngeb\u00e4ude" cols 5
groupbox - "Anlass der Ausstellung des Energieausweises" cols 5
  row
    radio 5160 "Neubau" group anlass
    radio 5161 "Vermietung/ Verkauf" group anlass
    radio 5162 "Modernisierung" group anlass
    radio 5163 "Sonstiges (freiwillig)" group anlass
    radio 5164 "Aushang b. \u00f6ff. Geb\u00e4uden" group anlass
end
groupbox - "Datenerhebung durch" cols 5
  row
    radio 5151 "Aussteller" group erhoben
    radio 5152 "Eigent\u00fcmer" group erhoben
end
row
  check 5140 "Dem Energieausweis sind zus\u00e4tzliche Informationen zur energetischen Qualit\u00e4t beigef\u00fcgt " span 5
row
  static - "Baujahr Geb\u00e4ude"
  edit 5124
  static - "Baujahr W\u00e4rmeerzeuger" span 2
  edit 5125
row
  static - "Geb\u00e4udeteil"
  edit 5127
  static - "Baujahr Klimaanlage" span 2
  edit 5126
groupbox - "In der elektrischen Energie sind enthalten:" cols 5
  row
    check 5297 "Heizung"
    check 5298 "Warmwasser"
    check 5299 "L\u00fcftung"
    check 5300 "eingebaute Beleuchtung"
    check 5302 "K\u00fchlung"
  row
    check 5301 "Sonstiges:"
    edit 5128 span 4
end
groupbox - "Art der L\u00fcftung/ K\u00fchlung" cols 4 span 5
  row
    check 5146 "Fensterl\u00fcftung" span 2
    check 5148 "Schachtl\u00fcftung" span 2
  row
    check 5147 "L\u00fcftungsanlage mit W\u00e4rmer\u00fcckgewinnung" span 2
    check 5149 "L\u00fcftungsanlage ohne W\u00e4rmer\u00fcckgewinnung" span 2
  row
    check 5333 "Anlage zur K\u00fchlung" span 2
    edit 5054 span 2
end
groupbox - "Erneuerbare Energien" cols 5
  row
    static - "Art:"
    edit 5334 span 4
  row
    static - "Verwendung:"
    edit 5130 span 4
end
groupbox - "Erg\u00e4nzende Erl\u00e4uterungen zu den Angaben im Energieausweis (Kalm 2014)" cols 5
  row
    edit 5332 multiline vscroll span 5
end
row
  button 1 "Beenden" col 5 default
