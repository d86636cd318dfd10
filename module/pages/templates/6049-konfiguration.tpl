# CKalmKonfigurationPage: the heating period and the degree-day number before and from 1995
# (the values from 1995 read-only), the reference building's hot water, the surface
# resistances behind a button.
propertypage 6049 "GEG/Kalm" cols 4
groupbox - "Dauer der Heizperiode" cols 4
  row
    static - "Heizperiodendauer (Anlage ab 1995)" span 2
    edit 5277 readonly
    static - "d/a"
  row
    static - "Heizperiodendauer (Anlage vor 1995)" span 2
    edit 5065
    static - "d/a"
end
groupbox - "Gradtagszahl Gt (Geb\u00e4udetemperatur/ Heizgrenztemperatur)" cols 4
  row
    static - "Gt 19\u00b0C/ 10\u00b0C (Anlage ab 1995)" span 2
    edit 5278 readonly
    static - "Kd/a"
  row
    static - "Gt 19\u00b0C/ 15\u00b0C (Anlage vor 1995)" span 2
    edit 5066
    static - "Kd/a"
end
row
  check 5307 "\u00dcberwiegend elektrische Trinkwassererw\u00e4rmung beim Referenzgeb\u00e4ude ber\u00fccksichtigen (nur bis 31.12.2015)" span 4
row
  button 5224 "Standard"
groupbox - "U-Wert-Berechnung" cols 4
  row
    button 1027 "W\u00e4rme\u00fcbergangswiderst\u00e4nde..." span 2
end
