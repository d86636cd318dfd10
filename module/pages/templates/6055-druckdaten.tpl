# CKalmDruckdatenDlg: the issuer's declarations of a demand certificate.
dialog 6055 "Druckdaten f\u00fcr den Energieausweis - Bedarf Wohngeb\u00e4ude" cols 4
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
  check 5141 "Einsetzbarkeit alternativer  Energieversorgungssysteme nach \u00a7 5 Kalm gepr\u00fcft " span 4
row
  static 5369 "Alternative Energieversorgungssysteme werden genutzt f\u00fcr:" span 4
row
  check 5142 "Heizung"
  check 5143 "L\u00fcftung"
  check 5144 "Warmwasser"
  check 5145 "K\u00fchlung"
groupbox - "Art der L\u00fcftung/ K\u00fchlung" cols 4
  row
    check 5146 "Fensterl\u00fcftung" span 2
    check 5148 "Schachtl\u00fcftung" span 2
  row
    check 5147 "L\u00fcftungsanlage mit W\u00e4rmer\u00fcckgewinnung" span 2
    check 5149 "L\u00fcftungsanlage ohne W\u00e4rmer\u00fcckgewinnung" span 2
  row
    check 5333 "Anlage zur K\u00fchlung" span 2
end
row
  check 5150 "Sommerlicher W\u00e4rmeschutz eingehalten (separater Nachweis erforderlich)" span 4
row
  static - "Gemarkung"
  edit 5064
  static - "Flurst\u00fccknummer"
  edit 5065
groupbox - "Erg\u00e4nzende Erl\u00e4uterungen zu den Angaben im Energieausweis (Kalm 2014 / GEG 2020)" cols 4
  row
    edit 5332 multiline vscroll span 4
end
row
  button 1 "Beenden" col 4 default
