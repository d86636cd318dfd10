# CKalmAllgemeineAngabenPage: the variant's name and role, the certificate, the building
# input, the building, its special rule and the legal status (hidden by every load).
page 6040 "Allgemeine Daten" cols 4
groupbox 5079 "GEG/Kalm - Geb\u00e4udevariante" cols 4
  row
    static - "Bezeichnung:"
    edit 5279 span 3
  row
    check 5280 "Basisvariante" span 2
    check 5281 "Referenzgeb\u00e4ude anzeigen" span 2
end
groupbox 5288 "Energieausweis" cols 4
  row
    radio 5283 "Bedarfsorientiert" group art span 2
    radio 5284 "Verbrauchsorientiert" group art span 2
  row
    combo 5307 span 3 droplist
  row
    static 5323 "Ausstellungsdatum"
    datepicker 5311
    button 5316 "Registrierung"
    edit 5318 readonly
end
groupbox 5072 "Geb\u00e4udeerfassung" cols 4
  row
    radio 5205 "Eingabe \u00fcber Geb\u00e4udeh\u00fclle (auch Kurzverfahren)" group verfahren span 4
  row
    radio 5203 "Schnelleingabe (Qh, A/Ve, An) (Neu und Bestand)" group verfahren span 4
  row
    radio 5012 "Schnellverfahren Bestandsgeb\u00e4ude" group verfahren span 4
end
groupbox 5222 "Geb\u00e4ude" cols 4
  row
    static 5223 "Geb\u00e4udetyp: " span 3
    button 5224 "\u00c4ndern..."
  row
    static - "Wohngeb\u00e4ude: "
    radio 5004 "Neubau" group wohnen
    radio 5005 "Bestand ab 1995" group wohnen
    radio 5011 "Bestand vor 1995" group wohnen
  row
    static - "B\u00fcro-/ Verwaltungs-/ Andere Geb\u00e4ude:"
    radio 5009 "Neubau" group nichtwohnen
    radio 5010 "Bestand ab 1995" group nichtwohnen
    radio 5013 "Bestand vor 1995" group nichtwohnen
  row
    check 5363 "Keller beheizt" span 2
  row
    combo 5306 span 4 droplist ownerdraw
end
groupbox 5078 "Sonderregelungen nach GEG/Kalm" cols 4
  row
    edit 5212 span 3 readonly multiline
    button 5209 "Auswahl..."
end
groupbox 5373 "Rechtsstand (ab GEG 2020)" cols 4 hidden
  row
    radio 5206 "Bauantrag bei genehmigungspflichtigen Vorhaben\n(Ausstellungsanl\u00e4sse Neubau und Modernisierung)" group recht span 4
  row
    radio 5204 "Bauanzeige bei anzeigepflichtigen Vorhaben\n(Ausstellungsanl\u00e4sse Neubau und Modernisierung)" group recht span 4
  row
    radio 5370 "Baubeginn (Ausstellungsanlass Modernisierung)" group recht span 4
  row
    radio 5371 "Wunsch des Bauherrn neues Recht anzuwenden\n(gem\u00e4\u00df GEG \u00a7 111 Absatz 3)" group recht span 4
  row
    radio 5372 "Ausweisausstellung\n(bei Verbrauchsausweisen und alle anderen F\u00e4lle)" group recht span 4
end
