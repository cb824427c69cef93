<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AppStream</name>
    <message>
        <source>Measure size and distance in photos</source>
        <translation>Größe und Abstand in Fotos messen</translation>
    </message>
    <message>
        <source>Quorvex is a small calculator for photographers. Pick your camera, type the real focal length of the lens from the photo&apos;s exif information and any two of the object&apos;s size in pixels, its distance and its real size: Quorvex computes the third.</source>
        <translation>Quorvex ist ein kleiner Rechner für Fotografen. Wählen Sie Ihre Kamera, geben Sie die wirkliche Brennweite des Objektivs aus den Exif-Daten des Fotos ein und zwei der Werte Objektgröße in Pixeln, Entfernung und wirkliche Größe: Quorvex berechnet den dritten.</translation>
    </message>
    <message>
        <source>It also shows the 35 mm equivalent focal length and the horizontal angle of view, corrected for the focus distance, marks missing values in red and doubtful results in yellow. A catalogue of more than 3,600 cameras comes with it.</source>
        <translation>Er zeigt auch die Kleinbild-äquivalente Brennweite und den waagrechten Bildwinkel, korrigiert um die Fokusentfernung, markiert fehlende Werte rot und zweifelhafte Ergebnisse gelb. Ein Katalog von mehr als 3.600 Kameras gehört dazu.</translation>
    </message>
    <message>
        <source>Open a photo and the calculator fills itself from the photo&apos;s metadata: the camera, the image width, the focal length and, where the camera recorded it, the distance. Drag a line across the object in the photo, and the calculator shows its distance or its real size, with the range that one pixel more or less gives.</source>
        <translation>Öffnen Sie ein Foto, und der Rechner füllt sich aus seinen Metadaten: die Kamera, die Bildbreite, die Brennweite und, wo die Kamera sie aufgezeichnet hat, die Entfernung. Ziehen Sie eine Linie über das Objekt im Foto, und der Rechner zeigt seine Entfernung oder seine wirkliche Größe, mit dem Bereich, den ein Pixel mehr oder weniger ergibt.</translation>
    </message>
    <message>
        <source>Quorvex&apos;s own sources are under the MIT licence; the program as built links the exiv2 library and is therefore distributed under the GNU General Public License, version 2 or later.</source>
        <translation>Die eigenen Quelltexte von Quorvex stehen unter der MIT-Lizenz; das gebaute Programm bindet die Bibliothek exiv2 ein und wird daher unter der GNU General Public License, Version 2 oder später, verbreitet.</translation>
    </message>
    <message>
        <source>A 100 mm lens, an object 1.8 m wide at 10 m</source>
        <translation>Ein 100-mm-Objektiv, ein 1,8 m breites Objekt in 10 m Entfernung</translation>
    </message>
    <message>
        <source>Measuring a tower in a photo: the line&apos;s length and the size it gives</source>
        <translation>Einen Turm in einem Foto messen: die Länge der Linie und die Größe, die sie ergibt</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Works out the size of an object in a photo, its real size or its distance from the camera and lens data.</source>
        <translation>Berechnet aus den Kamera- und Objektivdaten die Größe eines Objekts im Foto, seine wirkliche Größe oder seine Entfernung.</translation>
    </message>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Zeigt Hilfe zu den Kommandozeilenoptionen an.</translation>
    </message>
    <message>
        <source>photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>A photo to open: its camera and lens data fill the calculator, and it is shown for measuring.</source>
        <translation>Ein zu öffnendes Foto: Seine Kamera- und Objektivdaten füllen den Rechner, und es wird zum Messen gezeigt.</translation>
    </message>
    <message>
        <source>[photo]</source>
        <translation>[Foto]</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.
</source>
        <translation>Unerwartetes Argument „%1“.
</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Photo Object Size Calculator</source>
        <translation>Objektgrößenrechner für Fotos</translation>
    </message>
    <message>
        <source>Work out an object&apos;s size or distance from a photo&apos;s camera and lens data</source>
        <translation>Größe oder Entfernung eines Objekts aus den Kamera- und Objektivdaten eines Fotos berechnen</translation>
    </message>
    <message>
        <source>camera;lens;focal length;angle of view;distance;size;35 mm;photo;measure;exif;</source>
        <translation>Kamera;Objektiv;Brennweite;Bildwinkel;Entfernung;Größe;Kleinbild;Foto;messen;Exif;</translation>
    </message>
</context>
<context>
    <name>FieldColours</name>
    <message>
        <source>Marked red: the value is missing, or was refused</source>
        <translation>Rot markiert: Der Wert fehlt oder wurde abgelehnt</translation>
    </message>
    <message>
        <source>Doubtful: the object is wider than the whole image</source>
        <translation>Zweifelhaft: Das Objekt ist breiter als das ganze Bild</translation>
    </message>
    <message>
        <source>Doubtful: a close-up, the object is less than five times the size of its image on the sensor</source>
        <translation>Zweifelhaft: eine Nahaufnahme, das Objekt ist weniger als fünfmal so groß wie sein Bild auf dem Sensor</translation>
    </message>
    <message>
        <source>Doubtful result</source>
        <translation>Zweifelhaftes Ergebnis</translation>
    </message>
</context>
<context>
    <name>GeometryChoice</name>
    <message>
        <source>Exact geometry</source>
        <translation>Exakte Geometrie</translation>
    </message>
    <message>
        <source>Exact geometry for photos</source>
        <translation>Exakte Geometrie für Fotos</translation>
    </message>
</context>
<context>
    <name>HelpCommands</name>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Tastenkürzel</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Object size, distance and angle of view for photographers.</source>
        <translation>Objektgröße, Entfernung und Bildwinkel für Fotografen.</translation>
    </message>
    <message>
        <source>%1&apos;s source files are under the MIT licence. The program as built links exiv2 (GNU GPL, version 2 or later) and Lensfun (GNU LGPL, version 3), so the program as a whole is distributed under the GNU General Public License, version 2 or later.</source>
        <translation>Die Quelldateien von %1 stehen unter der MIT-Lizenz. Das gebaute Programm bindet exiv2 (GNU GPL, Version 2 oder später) und Lensfun (GNU LGPL, Version 3) ein, daher wird das Programm als Ganzes unter der GNU General Public License, Version 2 oder später, verbreitet.</translation>
    </message>
    <message>
        <source>Built with %1.</source>
        <translation>Gebaut mit %1.</translation>
    </message>
    <message>
        <source>The camera catalogue is made from the Camera Sensor Size Database (MIT licence).</source>
        <translation>Der Kamerakatalog stammt aus der Camera Sensor Size Database (MIT-Lizenz).</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>KeptValues</name>
    <message>
        <source>the sensor width %1 mm</source>
        <translation>die Sensorbreite %1 mm</translation>
    </message>
    <message>
        <source>the focal length %1 mm</source>
        <translation>die Brennweite %1 mm</translation>
    </message>
    <message>
        <source>the image width %1 pixels</source>
        <translation>die Bildbreite %1 Pixel</translation>
    </message>
    <message>
        <source>Not from this photo: %1, kept from before. Type this photo&apos;s in the calculator, or keep them with &quot;%2&quot;</source>
        <translation>Nicht aus diesem Foto: %1, von vorher behalten. Geben Sie die Werte dieses Fotos im Rechner ein, oder behalten Sie sie mit „%2“</translation>
    </message>
    <message>
        <source> and </source>
        <translation> und </translation>
    </message>
    <message>
        <source>Keep these values</source>
        <translation>Diese Werte behalten</translation>
    </message>
</context>
<context>
    <name>KeyList</name>
    <message>
        <source>%1 or %2</source>
        <translation>%1 oder %2</translation>
    </message>
    <message>
        <source>Both windows</source>
        <translation>Beide Fenster</translation>
    </message>
    <message>
        <source>Open the user guide</source>
        <translation>Das Benutzerhandbuch öffnen</translation>
    </message>
    <message>
        <source>Open the window&apos;s menu</source>
        <translation>Das Menü des Fensters öffnen</translation>
    </message>
    <message>
        <source>Calculator</source>
        <translation>Rechner</translation>
    </message>
    <message>
        <source>Tab, Shift+Tab</source>
        <translation>Tab, Umschalt+Tab</translation>
    </message>
    <message>
        <source>Next or previous input field</source>
        <translation>Nächstes oder vorheriges Eingabefeld</translation>
    </message>
    <message>
        <source>Compute from the field, the focus stays in it</source>
        <translation>Aus dem Feld rechnen, der Fokus bleibt darin</translation>
    </message>
    <message>
        <source>Arrow keys, Page Up, Page Down, Home, End</source>
        <translation>Pfeiltasten, Bild auf, Bild ab, Pos1, Ende</translation>
    </message>
    <message>
        <source>Choose a camera while the camera list has the focus</source>
        <translation>Eine Kamera wählen, solange die Kameraliste den Fokus hat</translation>
    </message>
    <message>
        <source>Find a camera by typing part of its name</source>
        <translation>Eine Kamera finden, indem man einen Teil ihres Namens tippt</translation>
    </message>
    <message>
        <source>Open a photo</source>
        <translation>Ein Foto öffnen</translation>
    </message>
    <message>
        <source>Show the photo window again</source>
        <translation>Das Fotofenster wieder zeigen</translation>
    </message>
    <message>
        <source>Exact geometry on or off</source>
        <translation>Exakte Geometrie ein oder aus</translation>
    </message>
    <message>
        <source>Keep the calculator on top on or off (&quot;on top ?&quot;)</source>
        <translation>Rechner im Vordergrund halten ein oder aus („on top ?“)</translation>
    </message>
    <message>
        <source>Open the web site</source>
        <translation>Die Website öffnen</translation>
    </message>
    <message>
        <source>Write an e-mail</source>
        <translation>Eine E-Mail schreiben</translation>
    </message>
    <message>
        <source>Photo window</source>
        <translation>Fotofenster</translation>
    </message>
    <message>
        <source>Mouse: drag</source>
        <translation>Maus: ziehen</translation>
    </message>
    <message>
        <source>Draw the line to measure, or move one of its ends</source>
        <translation>Die Messlinie zeichnen oder eines ihrer Enden verschieben</translation>
    </message>
    <message>
        <source>Select the other end of the line</source>
        <translation>Das andere Ende der Linie wählen</translation>
    </message>
    <message>
        <source>Arrow keys</source>
        <translation>Pfeiltasten</translation>
    </message>
    <message>
        <source>Move the selected end by one pixel</source>
        <translation>Das gewählte Ende um ein Pixel verschieben</translation>
    </message>
    <message>
        <source>Shift+Arrow keys</source>
        <translation>Umschalt+Pfeiltasten</translation>
    </message>
    <message>
        <source>Move the selected end by ten pixels</source>
        <translation>Das gewählte Ende um zehn Pixel verschieben</translation>
    </message>
    <message>
        <source>Use the length in the calculator</source>
        <translation>Die Länge im Rechner verwenden</translation>
    </message>
    <message>
        <source>Measure the object&apos;s size</source>
        <translation>Die Größe des Objekts messen</translation>
    </message>
    <message>
        <source>Measure the object&apos;s distance</source>
        <translation>Die Entfernung des Objekts messen</translation>
    </message>
    <message>
        <source>Find a camera in the calculator</source>
        <translation>Eine Kamera im Rechner finden</translation>
    </message>
    <message>
        <source>Save the photo with its measurements drawn in</source>
        <translation>Das Foto mit eingezeichneten Messungen speichern</translation>
    </message>
    <message>
        <source>Save the measurements as CSV</source>
        <translation>Die Messungen als CSV speichern</translation>
    </message>
    <message>
        <source>Exact geometry on or off; where it is offered, switch to it</source>
        <translation>Exakte Geometrie ein oder aus; wo sie angeboten wird, zu ihr wechseln</translation>
    </message>
    <message>
        <source>Copy the measurements as text</source>
        <translation>Die Messungen als Text kopieren</translation>
    </message>
    <message>
        <source>Copy the measurements as CSV</source>
        <translation>Die Messungen als CSV kopieren</translation>
    </message>
    <message>
        <source>Replace the chosen measurement with the line shown</source>
        <translation>Die gewählte Messung durch die gezeigte Linie ersetzen</translation>
    </message>
    <message>
        <source>Lens distortion correction on or off</source>
        <translation>Korrektur der Objektivverzeichnung ein oder aus</translation>
    </message>
    <message>
        <source>Delete the chosen measurement</source>
        <translation>Die gewählte Messung löschen</translation>
    </message>
    <message>
        <source>Undo the last change of the measurements</source>
        <translation>Die letzte Änderung der Messungen rückgängig machen</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Show the photo at 100 %</source>
        <translation>Das Foto in 100 % zeigen</translation>
    </message>
    <message>
        <source>Show the whole photo</source>
        <translation>Das ganze Foto zeigen</translation>
    </message>
    <message>
        <source>Mouse wheel</source>
        <translation>Mausrad</translation>
    </message>
    <message>
        <source>Zoom at the pointer</source>
        <translation>Am Mauszeiger zoomen</translation>
    </message>
    <message>
        <source>Space+drag</source>
        <translation>Leertaste+ziehen</translation>
    </message>
    <message>
        <source>Move the photo</source>
        <translation>Das Foto verschieben</translation>
    </message>
    <message>
        <source>Ctrl+Tab, Ctrl+Shift+Tab</source>
        <translation>Strg+Tab, Strg+Umschalt+Tab</translation>
    </message>
    <message>
        <source>Leave the photo for the side panel</source>
        <translation>Vom Foto in die Seitenleiste wechseln</translation>
    </message>
    <message>
        <source>Cancel the drag, or close the window</source>
        <translation>Das Ziehen abbrechen oder das Fenster schließen</translation>
    </message>
</context>
<context>
    <name>MeasureControls</name>
    <message>
        <source>size (distance known)</source>
        <translation>Größe (Entfernung bekannt)</translation>
    </message>
    <message>
        <source>distance (size known)</source>
        <translation>Entfernung (Größe bekannt)</translation>
    </message>
    <message>
        <source>Switch to Exact geometry</source>
        <translation>Zu exakter Geometrie wechseln</translation>
    </message>
</context>
<context>
    <name>MeasureText</name>
    <message>
        <source>Drag across the object to measure it.</source>
        <translation>Ziehen Sie über das Objekt, um es zu messen.</translation>
    </message>
    <message>
        <source>Length %1 px   Δx %2   Δy %3   Angle %4°   ±1 px = ±%5 %</source>
        <translation>Länge %1 px   Δx %2   Δy %3   Winkel %4°   ±1 px = ±%5 %</translation>
    </message>
</context>
<context>
    <name>MeasuredPhoto</name>
    <message>
        <source>sensor width %1 mm</source>
        <translation>Sensorbreite %1 mm</translation>
    </message>
    <message>
        <source>focal length %1 mm</source>
        <translation>Brennweite %1 mm</translation>
    </message>
    <message>
        <source>distance %1 m (%2)</source>
        <translation>Entfernung %1 m (%2)</translation>
    </message>
    <message>
        <source>exact geometry</source>
        <translation>exakte Geometrie</translation>
    </message>
    <message>
        <source>the calculator&apos;s formula</source>
        <translation>die Formel des Rechners</translation>
    </message>
    <message>
        <source>The photo is not shown yet.</source>
        <translation>Das Foto wird noch nicht gezeigt.</translation>
    </message>
    <message>
        <source>the calculator</source>
        <translation>aus dem Rechner</translation>
    </message>
    <message>
        <source>measured</source>
        <translation>gemessen</translation>
    </message>
    <message>
        <source>the photo</source>
        <translation>aus dem Foto</translation>
    </message>
</context>
<context>
    <name>OpenAddress</name>
    <message>
        <source>The address %1 could not be opened: no program to open it was found</source>
        <translation>Die Adresse %1 konnte nicht geöffnet werden: Es wurde kein Programm gefunden, das sie öffnet</translation>
    </message>
</context>
<context>
    <name>PhotoCommands</name>
    <message>
        <source>Open photo…</source>
        <translation>Foto öffnen…</translation>
    </message>
    <message>
        <source>Measure in photo…</source>
        <translation>Im Foto messen…</translation>
    </message>
    <message>
        <source>Save measured photo…</source>
        <translation>Gemessenes Foto speichern…</translation>
    </message>
    <message>
        <source>Save measurements…</source>
        <translation>Messungen speichern…</translation>
    </message>
    <message>
        <source>Find camera…</source>
        <translation>Kamera suchen…</translation>
    </message>
</context>
<context>
    <name>PhotoFiles</name>
    <message>
        <source>Photos (%1);;All files (*)</source>
        <translation>Fotos (%1);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Open photo</source>
        <translation>Foto öffnen</translation>
    </message>
</context>
<context>
    <name>PhotoPanel</name>
    <message>
        <source>Exif subject distance</source>
        <translation>Exif-Objektentfernung</translation>
    </message>
    <message>
        <source>Canon focus range %1–%2 m</source>
        <translation>Canon-Fokusbereich %1–%2 m</translation>
    </message>
    <message>
        <source>Nikon lens data</source>
        <translation>Nikon-Objektivdaten</translation>
    </message>
    <message>
        <source>Olympus focus information</source>
        <translation>Olympus-Fokusinformation</translation>
    </message>
    <message>
        <source>Casio object distance</source>
        <translation>Casio-Objektentfernung</translation>
    </message>
    <message>
        <source>Minolta focus distance</source>
        <translation>Minolta-Fokusentfernung</translation>
    </message>
    <message>
        <source>Apple focus distance range %1–%2 m</source>
        <translation>Apple-Fokusentfernungsbereich %1–%2 m</translation>
    </message>
    <message>
        <source>XMP subject distance</source>
        <translation>XMP-Objektentfernung</translation>
    </message>
    <message>
        <source>XMP approximate focus distance</source>
        <translation>ungefähre XMP-Fokusentfernung</translation>
    </message>
    <message>
        <source>Catalogue row: %1</source>
        <translation>Katalogzeile: %1</translation>
    </message>
    <message>
        <source>Not in the catalogue; added to the list for this run: %1, sensor width %2 mm from %3 (crop factor %4) and %5</source>
        <translation>Nicht im Katalog; für diesen Programmlauf zur Liste hinzugefügt: %1, Sensorbreite %2 mm aus %3 (Cropfaktor %4) und %5</translation>
    </message>
    <message>
        <source>the lens database</source>
        <translation>der Objektivdatenbank</translation>
    </message>
    <message>
        <source>the 35 mm equivalent</source>
        <translation>dem Kleinbildäquivalent</translation>
    </message>
    <message>
        <source>the camera&apos;s frame of %1 × %2 pixels that Exif records</source>
        <translation>dem in Exif aufgezeichneten Bildfeld der Kamera von %1 × %2 Pixeln</translation>
    </message>
    <message>
        <source>the photo&apos;s aspect ratio</source>
        <translation>dem Seitenverhältnis des Fotos</translation>
    </message>
    <message>
        <source>Several catalogue cameras fit (%1) and their sensors differ: choose yours in the camera list</source>
        <translation>Mehrere Katalogkameras passen (%1), und ihre Sensoren unterscheiden sich: Wählen Sie Ihre in der Kameraliste</translation>
    </message>
    <message>
        <source>Sensor width unknown: the camera is not in the catalogue and the photo records no 35 mm equivalent; choose a camera with the same sensor in the list</source>
        <translation>Sensorbreite unbekannt: Die Kamera ist nicht im Katalog, und das Foto zeichnet kein Kleinbildäquivalent auf; wählen Sie in der Liste eine Kamera mit demselben Sensor</translation>
    </message>
    <message>
        <source>Angle of view across the short side: %1° (focused at infinity), %2</source>
        <translation>Bildwinkel über die kurze Seite: %1° (auf unendlich fokussiert), %2</translation>
    </message>
    <message>
        <source>the upright photo&apos;s width; the calculator&apos;s angle of view is across the long side, its height</source>
        <translation>die Breite des Hochformatfotos; der Bildwinkel des Rechners gilt über die lange Seite, seine Höhe</translation>
    </message>
    <message>
        <source>the photo&apos;s height</source>
        <translation>die Höhe des Fotos</translation>
    </message>
    <message>
        <source>Could not be read: %1</source>
        <translation>Nicht lesbar: %1</translation>
    </message>
    <message>
        <source>Distance: the photo records a focus distance Quorvex cannot read (%1)</source>
        <translation>Entfernung: Das Foto zeichnet eine Fokusentfernung auf, die Quorvex nicht lesen kann (%1)</translation>
    </message>
    <message>
        <source>The embedded preview is smaller than the sensor&apos;s full image (%1 against %2 pixels on the long side): the image width is the preview&apos;s, right for measuring in it</source>
        <translation>Die eingebettete Vorschau ist kleiner als das volle Bild des Sensors (%1 gegenüber %2 Pixeln an der langen Seite): Die Bildbreite ist die der Vorschau, richtig zum Messen in ihr</translation>
    </message>
    <message>
        <source>35 mm equivalent recorded by the camera: %1 mm (by the diagonal)</source>
        <translation>Von der Kamera aufgezeichnetes Kleinbildäquivalent: %1 mm (über die Diagonale)</translation>
    </message>
    <message>
        <source>; the calculator&apos;s: %1 mm (by the width: focal length × 36 mm / sensor width)</source>
        <translation>; das des Rechners: %1 mm (über die Breite: Brennweite × 36 mm / Sensorbreite)</translation>
    </message>
    <message>
        <source>. They differ because the sensor&apos;s sides are not 3:2</source>
        <translation>. Sie unterscheiden sich, weil die Seiten des Sensors nicht im Verhältnis 3:2 stehen</translation>
    </message>
    <message>
        <source>The photo, %1 × %2 pixels, is not the size its camera recorded, %3 × %4: it was cropped. Sizes measured in it are right</source>
        <translation>Das Foto, %1 × %2 Pixel, hat nicht die von seiner Kamera aufgezeichnete Größe %3 × %4: Es wurde beschnitten. In ihm gemessene Größen sind richtig</translation>
    </message>
    <message>
        <source>The photo&apos;s long side, %1 pixels, is not the camera&apos;s image width of %2 pixels: the photo may be cropped, resized or stitched. Sizes measured in it are right only if it was not resized: for a crop, type %2 as the image width, since the sensor width belongs to the camera&apos;s full image; for a resized or stitched photo the results are wrong</source>
        <translation>Die lange Seite des Fotos, %1 Pixel, ist nicht die Bildbreite der Kamera von %2 Pixeln: Das Foto ist vielleicht beschnitten, skaliert oder zusammengesetzt. In ihm gemessene Größen sind nur richtig, wenn es nicht skaliert wurde: Geben Sie für einen Ausschnitt %2 als Bildbreite ein, da die Sensorbreite zum vollen Bild der Kamera gehört; für ein skaliertes oder zusammengesetztes Foto sind die Ergebnisse falsch</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>Datei: %1</translation>
    </message>
    <message>
        <source>No metadata: only the image width was filled in</source>
        <translation>Keine Metadaten: Nur die Bildbreite wurde eingetragen</translation>
    </message>
    <message>
        <source>Metadata not read: only the image width was filled in</source>
        <translation>Metadaten nicht gelesen: Nur die Bildbreite wurde eingetragen</translation>
    </message>
    <message>
        <source>Sensor width unknown: the camera is not in the catalogue, and no camera is derived for an image wider than the calculator takes; choose a camera with the same sensor in the list</source>
        <translation>Sensorbreite unbekannt: Die Kamera steht nicht im Katalog, und für ein Bild, das breiter ist, als der Rechner annimmt, wird keine Kamera abgeleitet; wählen Sie in der Liste eine Kamera mit demselben Sensor</translation>
    </message>
    <message>
        <source>No metadata: nothing could be filled in</source>
        <translation>Keine Metadaten: Nichts konnte eingetragen werden</translation>
    </message>
    <message>
        <source>Metadata not read: nothing could be filled in</source>
        <translation>Metadaten nicht gelesen: Nichts konnte eingetragen werden</translation>
    </message>
    <message>
        <source>Camera: %1</source>
        <translation>Kamera: %1</translation>
    </message>
    <message>
        <source>Lens: %1</source>
        <translation>Objektiv: %1</translation>
    </message>
    <message>
        <source>Image: %1 × %2 pixels%3; image width %4</source>
        <translation>Bild: %1 × %2 Pixel%3; Bildbreite %4</translation>
    </message>
    <message>
        <source>Image: %1 × %2 pixels%3; wider than the calculator&apos;s image width of at most %4 pixels, so not filled in</source>
        <translation>Bild: %1 × %2 Pixel%3; breiter als die Bildbreite des Rechners von höchstens %4 Pixeln, daher nicht eingetragen</translation>
    </message>
    <message>
        <source> (the embedded preview)</source>
        <translation> (die eingebettete Vorschau)</translation>
    </message>
    <message>
        <source>Image size unknown</source>
        <translation>Bildgröße unbekannt</translation>
    </message>
    <message>
        <source>Focal length: %1 mm</source>
        <translation>Brennweite: %1 mm</translation>
    </message>
    <message>
        <source>Distance: %1 m from the %2, approximate</source>
        <translation>Entfernung: ungefähr %1 m (%2)</translation>
    </message>
    <message>
        <source>Distance: not recorded</source>
        <translation>Entfernung: nicht aufgezeichnet</translation>
    </message>
    <message>
        <source>Ignored %1 = %2: %3</source>
        <translation>Übergangen %1 = %2: %3</translation>
    </message>
</context>
<context>
    <name>ResultText</name>
    <message>
        <source>%1 m</source>
        <translation>%1 m</translation>
    </message>
    <message>
        <source>%1–%2 m for ±1 px</source>
        <translation>%1–%2 m für ±1 px</translation>
    </message>
    <message>
        <source>the typed distance&apos;s accuracy is yours</source>
        <translation>für die Genauigkeit der getippten Entfernung sind Sie zuständig</translation>
    </message>
    <message>
        <source>%1 m or more if the object stands anywhere in the sharp zone from %2 m to infinity</source>
        <translation>%1 m oder mehr, wenn das Objekt irgendwo im Schärfebereich von %2 m bis unendlich steht</translation>
    </message>
    <message>
        <source>%1–%2 m</source>
        <translation>%1–%2 m</translation>
    </message>
    <message>
        <source>%1 if the object stands anywhere in the recorded focus range %2</source>
        <translation>%1, wenn das Objekt irgendwo im aufgezeichneten Fokusbereich %2 steht</translation>
    </message>
    <message>
        <source>%1 within the step the distance is recorded in, %2</source>
        <translation>%1 innerhalb der Stufe, in der die Entfernung aufgezeichnet ist, %2</translation>
    </message>
    <message>
        <source>%1 if the object stands anywhere in the sharp zone %2</source>
        <translation>%1, wenn das Objekt irgendwo im Schärfebereich %2 steht</translation>
    </message>
    <message>
        <source>%1: type the object distance (m) in the calculator first, or measure the distance (size known)</source>
        <translation>%1: Geben Sie zuerst die Objektentfernung (m) im Rechner ein, oder messen Sie die Entfernung (Größe bekannt)</translation>
    </message>
    <message>
        <source>%1: type the object size (m) in the calculator first, or measure the size (distance known)</source>
        <translation>%1: Geben Sie zuerst die Objektgröße (m) im Rechner ein, oder messen Sie die Größe (Entfernung bekannt)</translation>
    </message>
    <message>
        <source>%1: no result from the calculator&apos;s values</source>
        <translation>%1: kein Ergebnis aus den Werten des Rechners</translation>
    </message>
    <message>
        <source>%1: the calculator&apos;s formula has no distance here: the object size (m) is too small for its pixels at %2 mm equivalent</source>
        <translation>%1: Die Formel des Rechners ergibt hier keine Entfernung: Die Objektgröße (m) ist zu klein für ihre Pixel bei %2 mm äquivalent</translation>
    </message>
    <message>
        <source>Exact geometry gives %1 — switch to Exact geometry</source>
        <translation>Exakte Geometrie ergibt %1 — zu exakter Geometrie wechseln</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Exact geometry gives %1 m: the calculator&apos;s formula is %2 % off at %3 mm equivalent — switch to Exact geometry</source>
        <translation>Exakte Geometrie ergibt %1 m: Die Formel des Rechners weicht bei %3 mm äquivalent um %2 % ab — zu exakter Geometrie wechseln</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>On Wayland, the window menu&apos;s &quot;Always on Top&quot;</source>
        <translation>Unter Wayland das „Immer im Vordergrund“ im Fenstermenü</translation>
    </message>
</context>
<context>
    <name>UserGuide</name>
    <message>
        <source>%1 user guide</source>
        <translation>%1-Benutzerhandbuch</translation>
    </message>
    <message>
        <source>The user guide is not installed: %1 is missing.</source>
        <translation>Das Benutzerhandbuch ist nicht installiert: %1 fehlt.</translation>
    </message>
</context>
<context>
    <name>quorvex::TDistortionCorrection</name>
    <message>
        <source>Measure between where a distortion-free lens would have drawn the line&apos;s ends</source>
        <translation>Zwischen den Punkten messen, an die ein verzeichnungsfreies Objektiv die Enden der Linie gezeichnet hätte</translation>
    </message>
    <message>
        <source>A fisheye lens: lengths in its photos are not those of a rectilinear lens, and the calculator&apos;s geometry does not apply to them.</source>
        <translation>Ein Fischaugenobjektiv: Längen in seinen Fotos sind nicht die eines geradlinig abbildenden Objektivs, und die Geometrie des Rechners gilt für sie nicht.</translation>
    </message>
    <message>
        <source>lens distortion not corrected: the lens&apos;s model does not reach this line&apos;s ends</source>
        <translation>Objektivverzeichnung nicht korrigiert: Das Modell des Objektivs reicht nicht bis zu den Enden dieser Linie</translation>
    </message>
    <message>
        <source>lens distortion corrected: %1%2 %</source>
        <translation>Objektivverzeichnung korrigiert: %1%2 %</translation>
    </message>
    <message>
        <source>the lens&apos;s distortion is unknown: near the frame&apos;s edge a wide lens&apos;s result may be distorted</source>
        <translation>Die Verzeichnung des Objektivs ist unbekannt: Nahe dem Bildrand kann das Ergebnis eines Weitwinkelobjektivs verzerrt sein</translation>
    </message>
    <message>
        <source>Lens in the lens database: %1</source>
        <translation>Objektiv in der Objektivdatenbank: %1</translation>
    </message>
    <message>
        <source>the lens database&apos;s profile at %1 mm corrects the line&apos;s ends while “Correct lens distortion” is ticked</source>
        <translation>Das Profil der Objektivdatenbank bei %1 mm korrigiert die Enden der Linie, solange „Objektivverzeichnung korrigieren“ angekreuzt ist</translation>
    </message>
    <message>
        <source>not corrected: the photo&apos;s size makes no frame</source>
        <translation>nicht korrigiert: Die Größe des Fotos ergibt kein Bildfeld</translation>
    </message>
    <message>
        <source>not corrected: the photo is not the camera&apos;s whole frame, so where the lens&apos;s centre lies is unknown</source>
        <translation>nicht korrigiert: Das Foto ist nicht das ganze Bildfeld der Kamera, daher ist unbekannt, wo die Mitte des Objektivs liegt</translation>
    </message>
    <message>
        <source>a fisheye lens: its photos are not measured, since the calculator&apos;s geometry is that of a rectilinear lens</source>
        <translation>ein Fischaugenobjektiv: Seine Fotos werden nicht gemessen, da die Geometrie des Rechners die eines geradlinig abbildenden Objektivs ist</translation>
    </message>
    <message>
        <source>not corrected: the lens database has no distortion profile for this lens</source>
        <translation>nicht korrigiert: Die Objektivdatenbank hat kein Verzeichnungsprofil für dieses Objektiv</translation>
    </message>
    <message>
        <source>not corrected: the photo does not name its lens</source>
        <translation>nicht korrigiert: Das Foto nennt sein Objektiv nicht</translation>
    </message>
    <message>
        <source>not corrected: the lens database does not know this lens</source>
        <translation>nicht korrigiert: Die Objektivdatenbank kennt dieses Objektiv nicht</translation>
    </message>
    <message>
        <source>Lens distortion: %1</source>
        <translation>Objektivverzeichnung: %1</translation>
    </message>
    <message>
        <source>Correct lens distortion</source>
        <translation>Objektivverzeichnung korrigieren</translation>
    </message>
    <message>
        <source>corrected by the phone</source>
        <translation>vom Telefon korrigiert</translation>
    </message>
    <message>
        <source>corrected by the camera (Micro Four Thirds)</source>
        <translation>von der Kamera korrigiert (Micro Four Thirds)</translation>
    </message>
    <message>
        <source>corrected by the camera (%1)</source>
        <translation>von der Kamera korrigiert (%1)</translation>
    </message>
</context>
<context>
    <name>quorvex::TMeasureControls</name>
    <message>
        <source>Enter computes the object&apos;s real size from the distance</source>
        <translation>Enter berechnet die wirkliche Größe des Objekts aus der Entfernung</translation>
    </message>
    <message>
        <source>Enter computes the distance from the object&apos;s real size</source>
        <translation>Enter berechnet die Entfernung aus der wirklichen Größe des Objekts</translation>
    </message>
    <message>
        <source>Compute with exact geometry instead of the formula, in the calculator too</source>
        <translation>Mit exakter Geometrie statt der Formel rechnen, auch im Rechner</translation>
    </message>
</context>
<context>
    <name>quorvex::TMeasurementList</name>
    <message>
        <source>Update row</source>
        <translation>Zeile ersetzen</translation>
    </message>
    <message>
        <source>Replace the selected row with the line and mode shown</source>
        <translation>Die gewählte Zeile durch die gezeigte Linie und Messart ersetzen</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Computes</source>
        <translation>Berechnet</translation>
    </message>
    <message>
        <source>Result (±1 px)</source>
        <translation>Ergebnis (±1 px)</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Messungen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy the measurements as text, one a line</source>
        <translation>Die Messungen als Text kopieren, eine je Zeile</translation>
    </message>
    <message>
        <source>Copy CSV</source>
        <translation>CSV kopieren</translation>
    </message>
    <message>
        <source>Copy the measurements as CSV, with a header line</source>
        <translation>Die Messungen als CSV mit Kopfzeile kopieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete the chosen measurement</source>
        <translation>Die gewählte Messung löschen</translation>
    </message>
    <message>
        <source>Length (px)</source>
        <translation>Länge (px)</translation>
    </message>
    <message>
        <source>Result (m)</source>
        <translation>Ergebnis (m)</translation>
    </message>
    <message>
        <source>Low (m)</source>
        <translation>Untergrenze (m)</translation>
    </message>
    <message>
        <source>High (m)</source>
        <translation>Obergrenze (m)</translation>
    </message>
</context>
<context>
    <name>quorvex::TPhotoBinding</name>
    <message>
        <source>The photo is not shown.</source>
        <translation>Das Foto wird nicht gezeigt.</translation>
    </message>
    <message>
        <source>No photo is shown.</source>
        <translation>Es wird kein Foto gezeigt.</translation>
    </message>
</context>
<context>
    <name>quorvex::TPhotoHelper</name>
    <message>
        <source>The photo helper cannot be started: %1</source>
        <translation>Der Fotohelfer kann nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>The photo helper cannot be reached.</source>
        <translation>Der Fotohelfer ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>took too long</source>
        <translation>dauerte zu lange</translation>
    </message>
    <message>
        <source>needed too much memory</source>
        <translation>brauchte zu viel Speicher</translation>
    </message>
    <message>
        <source>was refused, as photos cannot be opened safely on this system: the photo reader cannot confine itself</source>
        <translation>wurde abgelehnt, da Fotos auf diesem System nicht sicher geöffnet werden können: Der Fotoleser kann sich nicht selbst einschränken</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>schlug fehl</translation>
    </message>
</context>
<context>
    <name>quorvex::TPhotoOpener</name>
    <message>
        <source>Save measured photo</source>
        <translation>Gemessenes Foto speichern</translation>
    </message>
    <message>
        <source>Cannot save the photo %1. %2</source>
        <translation>Das Foto %1 kann nicht gespeichert werden. %2</translation>
    </message>
    <message>
        <source>Save measurements</source>
        <translation>Messungen speichern</translation>
    </message>
    <message>
        <source>Cannot save the measurements %1. %2</source>
        <translation>Die Messungen %1 können nicht gespeichert werden. %2</translation>
    </message>
    <message>
        <source>Cannot open the photo %1. %2</source>
        <translation>Das Foto %1 kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>nothing could be filled in.</source>
        <translation>Nichts konnte eingetragen werden.</translation>
    </message>
    <message>
        <source>only its image width was filled in.</source>
        <translation>Nur seine Bildbreite wurde eingetragen.</translation>
    </message>
    <message>
        <source>The photo %1 has no metadata: %2</source>
        <translation>Das Foto %1 hat keine Metadaten: %2</translation>
    </message>
    <message>
        <source>Quorvex could not read the metadata of the photo %1: %2</source>
        <translation>Quorvex konnte die Metadaten des Fotos %1 nicht lesen: %2</translation>
    </message>
    <message>
        <source>Quorvex could not read the photo %1: reading it %2.</source>
        <translation>Quorvex konnte das Foto %1 nicht lesen: Das Lesen %2.</translation>
    </message>
</context>
<context>
    <name>quorvex::TPhotoSession</name>
    <message>
        <source>The photo is too large to show at full size: it is shown at 1/%1 of its size; lengths are still measured in its own pixels.</source>
        <translation>Das Foto ist zu groß, um es in voller Größe zu zeigen: Es wird in 1/%1 seiner Größe gezeigt; Längen werden weiterhin in seinen eigenen Pixeln gemessen.</translation>
    </message>
    <message>
        <source>The photo is incomplete: its data end before row %1, and the picture below it is missing.</source>
        <translation>Das Foto ist unvollständig: Seine Daten enden vor Zeile %1, und das Bild darunter fehlt.</translation>
    </message>
</context>
<context>
    <name>quorvex::TPhotoWindow</name>
    <message>
        <source>Use length</source>
        <translation>Länge verwenden</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Drag to draw the line to measure; the arrow keys move its selected end</source>
        <translation>Ziehen zeichnet die Messlinie; die Pfeiltasten verschieben ihr gewähltes Ende</translation>
    </message>
    <message>
        <source>Read from the photo</source>
        <translation>Aus dem Foto gelesen</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Write the length into the calculator&apos;s object size</source>
        <translation>Die Länge in die Objektgröße des Rechners schreiben</translation>
    </message>
    <message>
        <source>Decoding the photo… (%1 × %2 pixels)</source>
        <translation>Das Foto wird dekodiert … (%1 × %2 Pixel)</translation>
    </message>
</context>
</TS>
