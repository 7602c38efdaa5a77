<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="hu">
<context>
    <name>Quellar</name>
    <message>
        <source>Ismeretlen nyelv: &quot;</source>
        <translation>Unknown language: &quot;</translation>
    </message>
    <message>
        <source>&quot;. Lehetséges értékek: hu, en.</source>
        <translation>&quot;. Possible values: hu, en.</translation>
    </message>
    <message>
        <source>Léptetőmotor-vezérlő beállító és teszt programja.</source>
        <translation>Setup and test program of the stepper-motor controller.</translation>
    </message>
    <message>
        <source>mód</source>
        <translation>mode</translation>
    </message>
    <message>
        <source>fájl</source>
        <translation>file</translation>
    </message>
    <message>
        <source>A VCD fájl nem írható: </source>
        <translation>The VCD file cannot be written: </translation>
    </message>
    <message>
        <source>A VCD fájl írása nem sikerült: </source>
        <translation>Writing the VCD file failed: </translation>
    </message>
    <message>
        <source>Verzió: </source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>Tamax1 CNC Vezérlő, Quellar program, integrált bújtatott soros adatátvitellel.</source>
        <translation>Tamax1 CNC controller, Quellar program, with integrated tunnelled serial data transfer.</translation>
    </message>
    <message>
        <source>Készítette: a Quellar fejlesztői, 2026.</source>
        <translation>Made by the Quellar developers, 2026.</translation>
    </message>
    <message>
        <source>A kapcsolási rajzért és a részletekért kérem látogassa meg weblapomat.</source>
        <translation>For the circuit diagram and the details please visit my web page.</translation>
    </message>
    <message>
        <source>hiányzik</source>
        <translation>missing</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Funkció törölve.</source>
        <translation><byte value="xd"/>
Function cleared.</translation>
    </message>
    <message>
        <source>Ez a funkció (</source>
        <translation>This function (</translation>
    </message>
    <message>
        <source>) csak a Tamax Firmware-ben létezik!</source>
        <translation>) exists only in the Tamax firmware!</translation>
    </message>
    <message>
        <source>Tíltott funkció (</source>
        <translation>Forbidden function (</translation>
    </message>
    <message>
        <source>), csak a Tamax Firmware-ben létezik!</source>
        <translation>), exists only in the Tamax firmware!</translation>
    </message>
    <message>
        <source>A direkt port-hozzáféréshez (</source>
        <translation>Direct port access (</translation>
    </message>
    <message>
        <source>A direkt port-hozzáférés (</source>
        <translation>Direct port access (</translation>
    </message>
    <message>
        <source>) nem engedélyezhető (</source>
        <translation>) cannot be enabled (</translation>
    </message>
    <message>
        <source>Nincs kiválasztott LPT port cím: a direkt port-hozzáférés nem indítható.</source>
        <translation>No LPT port address is selected: direct port access cannot start.</translation>
    </message>
    <message>
        <source>Szimulált port</source>
        <translation>Simulated port</translation>
    </message>
    <message>
        <source>Nincs ismert párhuzamos port a </source>
        <translation>No known parallel port at </translation>
    </message>
    <message>
        <source> címen: töltse be a meghajtókat (sudo modprobe parport_pc ppdev), vagy válasszon másik LPT címet.</source>
        <translation>: load the drivers (sudo modprobe parport_pc ppdev), or choose another LPT address.</translation>
    </message>
    <message>
        <source>Ismeretlen portválasztás: &quot;</source>
        <translation>Unknown port choice: &quot;</translation>
    </message>
    <message>
        <source> Addig a program szimulált porton fut.</source>
        <translation> Until then the program runs on a simulated port.</translation>
    </message>
    <message>
        <source>USB nyomtató-átalakító: csak nyomtatni tud, az egyes vonalakat nem tudja vezérelni, ezért ehhez a vezérlőkártyához nem használható.</source>
        <translation>USB printer adapter: it can only print and cannot drive single lines, so it cannot be used with this controller board.</translation>
    </message>
    <message>
        <source>  (nem szabványos cím, LPT elem: </source>
        <translation>  (non-standard address, LPT item: </translation>
    </message>
    <message>
        <source>  használható, a program most ezt használja</source>
        <translation>  usable, the program uses it now</translation>
    </message>
    <message>
        <source>  használható</source>
        <translation>  usable</translation>
    </message>
    <message>
        <source>  nem használható: </source>
        <translation>  not usable: </translation>
    </message>
    <message>
        <source>  nincs: a kernel nem ismer párhuzamos portot. Ha a gépben van, töltse be a meghajtókat (sudo modprobe parport_pc ppdev).
</source>
        <translation>  none: the kernel knows no parallel port. If the machine has one, load the drivers (sudo modprobe parport_pc ppdev).
</translation>
    </message>
    <message>
        <source>engedélyezett, a program most ezt használja
</source>
        <translation>allowed, the program uses it now
</translation>
    </message>
    <message>
        <source>engedélyezett
</source>
        <translation>allowed
</translation>
    </message>
    <message>
        <source>nem engedélyezett: </source>
        <translation>not allowed: </translation>
    </message>
    <message>
        <source>USB nyomtató-átalakítók:
</source>
        <translation>USB printer adapters:
</translation>
    </message>
    <message>
        <source>  nincs
</source>
        <translation>  none
</translation>
    </message>
    <message>
        <source>A program most ezt használja: </source>
        <translation>The program uses now: </translation>
    </message>
    <message>
        <source>Nincs jogosultság a </source>
        <translation>No permission for the </translation>
    </message>
    <message>
        <source> eszközhöz: adja hozzá a felhasználót az lp csoporthoz (sudo usermod -aG lp $USER), majd jelentkezzen be újra (add the user to the group lp and log in again).</source>
        <translation> device: add the user to the group lp (sudo usermod -aG lp $USER), then log in again.</translation>
    </message>
    <message>
        <source> Vorel Firmware: egészlépés </source>
        <translation> Vorel firmware: full step </translation>
    </message>
    <message>
        <source> Tamax Firmware: fél lépés </source>
        <translation> Tamax firmware: half step </translation>
    </message>
    <message>
        <source>Hibrid</source>
        <translation>Hybrid</translation>
    </message>
    <message>
        <source>Natív</source>
        <translation>Native</translation>
    </message>
    <message>
        <source>&apos; nem létezik!<byte value="xd"/>
Adjon meg létező File nevet!</source>
        <translation>&apos; does not exist!<byte value="xd"/>
Give the name of an existing file!</translation>
    </message>
    <message>
        <source>Drive Problem ! No Write in Drive.</source>
        <translation>Drive problem! Cannot write to the drive.</translation>
    </message>
    <message>
        <source>Eror in File funktions ! Error Code: </source>
        <translation>Error in file functions! Error code: </translation>
    </message>
    <message>
        <source>Motor Setup</source>
        <translation>Motor Setup</translation>
    </message>
    <message>
        <source>Infó</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Tamax1 CNC Vezérlő Setup &amp; Test</source>
        <translation>Tamax1 CNC Control Setup &amp; Test</translation>
    </message>
    <message>
        <source>Quellar fejlesztői</source>
        <translation>The Quellar developers</translation>
    </message>
    <message>
        <source>Súgó: Infó lap</source>
        <translation>Help: Info page</translation>
    </message>
    <message>
        <source>Nem mentette a beállításokat!<byte value="xd"/>
Befejezés előtt akarja ezeket menteni?</source>
        <translation>You have not saved the settings!<byte value="xd"/>
Do you want to save them before quitting?</translation>
    </message>
    <message>
        <source>A program előző futása mentetlen beállításokkal ért véget.<byte value="xd"/>
Megnyissam a megőrzött beállításokat?</source>
        <translation>The previous run of the program ended with unsaved settings.<byte value="xd"/>
Shall I open the kept settings?</translation>
    </message>
    <message>
        <source>Fájl</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Setup Megnyitás</source>
        <translation>Open Setup</translation>
    </message>
    <message>
        <source>Setup Mentés</source>
        <translation>Save Setup</translation>
    </message>
    <message>
        <source>Kilépés</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Beállítás</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Firmware Kategória</source>
        <translation>Firmware Category</translation>
    </message>
    <message>
        <source>Tartóági frekvencia</source>
        <translation>Hold-Branch Frequency</translation>
    </message>
    <message>
        <source>Állandó</source>
        <translation>Constant</translation>
    </message>
    <message>
        <source>Változó</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>Kommunikáció módja</source>
        <translation>Communication Mode</translation>
    </message>
    <message>
        <source>PCB V3.2</source>
        <translation>PCB V3.2</translation>
    </message>
    <message>
        <source>PCB V4.x</source>
        <translation>PCB V4.x</translation>
    </message>
    <message>
        <source>Port ellenőrzés…</source>
        <translation>Port Check…</translation>
    </message>
    <message>
        <source>Port figyelő…</source>
        <translation>Port Monitor…</translation>
    </message>
    <message>
        <source>Súgó</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Névjegy</source>
        <translation>About</translation>
    </message>
    <message>
        <source>PWM Vezérlő</source>
        <translation>PWM Controller</translation>
    </message>
    <message>
        <source>Vezérlőkártya fényképe</source>
        <translation>Photo of the controller board</translation>
    </message>
    <message>
        <source>Info.txt tartalma</source>
        <translation>Contents of Info.txt</translation>
    </message>
    <message>
        <source>X Motor Gerjesztés:</source>
        <translation>X Motor Excitation:</translation>
    </message>
    <message>
        <source>Y Motor Gerjesztés:</source>
        <translation>Y Motor Excitation:</translation>
    </message>
    <message>
        <source>Z Motor Gerjesztés:</source>
        <translation>Z Motor Excitation:</translation>
    </message>
    <message>
        <source>Léptetés</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Fázis (sorkapocs)</source>
        <translation>Phase (terminal)</translation>
    </message>
    <message>
        <source>FIGYELEM !</source>
        <translation>WARNING!</translation>
    </message>
    <message>
        <source>Tápegység és huzalozás károsodási veszély! Fokozott figyelmet igényel!</source>
        <translation>Risk of damage to the power supply and wiring! Take great care!</translation>
    </message>
    <message>
        <source>Tápegység terhelési teszt:</source>
        <translation>Power supply load test:</translation>
    </message>
    <message>
        <source>Terhelés</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Túlterhelés engedély 150%-ig!</source>
        <translation>Allow overload up to 150%!</translation>
    </message>
    <message>
        <source>Túlterhelés engedély 200%-ig!</source>
        <translation>Allow overload up to 200%!</translation>
    </message>
    <message>
        <source>Léptetőmotor fényképe</source>
        <translation>Photo of a stepper motor</translation>
    </message>
    <message>
        <source>Terhelés leállítása</source>
        <translation>Stop the load</translation>
    </message>
    <message>
        <source>Terhelés szintje</source>
        <translation>Load level</translation>
    </message>
    <message>
        <source>Terhelés értéke</source>
        <translation>Load value</translation>
    </message>
    <message>
        <source>Motor egyirányú forgásához tartozó helyes fázis sorrend keresés és FET teszt.</source>
        <translation>Finding the phase order that turns the motor one way, and FET test.</translation>
    </message>
    <message>
        <source>Használatához a vezérlőt állítsa át PC-Link üzemmódba!</source>
        <translation>Before use, switch the controller to PC-Link mode!</translation>
    </message>
    <message>
        <source>X tengely</source>
        <translation>X axis</translation>
    </message>
    <message>
        <source>X tengely fel</source>
        <translation>X axis up</translation>
    </message>
    <message>
        <source>X tengely le</source>
        <translation>X axis down</translation>
    </message>
    <message>
        <source>Y tengely</source>
        <translation>Y axis</translation>
    </message>
    <message>
        <source>Y tengely balra</source>
        <translation>Y axis left</translation>
    </message>
    <message>
        <source>Y tengely jobbra</source>
        <translation>Y axis right</translation>
    </message>
    <message>
        <source>Z tengely</source>
        <translation>Z axis</translation>
    </message>
    <message>
        <source>Z tengely fel</source>
        <translation>Z axis up</translation>
    </message>
    <message>
        <source>Z tengely le</source>
        <translation>Z axis down</translation>
    </message>
    <message>
        <source>X invertálása</source>
        <translation>Invert X</translation>
    </message>
    <message>
        <source>Y invertálása</source>
        <translation>Invert Y</translation>
    </message>
    <message>
        <source>Z invertálása</source>
        <translation>Invert Z</translation>
    </message>
    <message>
        <source>Nyomtató port címe</source>
        <translation>Printer port address</translation>
    </message>
    <message>
        <source>Direkt bit beállítás:</source>
        <translation>Direct bits:</translation>
    </message>
    <message>
        <source>Cím</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Relé</source>
        <translation>Relay</translation>
    </message>
    <message>
        <source>Kiküldés</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Bitek kiüldése</source>
        <translation>Send the bits</translation>
    </message>
    <message>
        <source>0 (low) Kiküldés</source>
        <translation>Send 0 (low)</translation>
    </message>
    <message>
        <source>Bitek nullázása</source>
        <translation>Clear the bits</translation>
    </message>
    <message>
        <source>LPT port</source>
        <translation>LPT port</translation>
    </message>
    <message>
        <source>Sebesség (lépés/másodperc)</source>
        <translation>Speed (steps/second)</translation>
    </message>
    <message>
        <source>Szolid vezérlési teszt</source>
        <translation>Solid drive test</translation>
    </message>
    <message>
        <source>Marómotor (relé)</source>
        <translation>Spindle (relay)</translation>
    </message>
    <message>
        <source>Kommunikáció módja PCB verziójának megfelelően!</source>
        <translation>Communication mode as the PCB version requires!</translation>
    </message>
    <message>
        <source>Verzió</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>LPT port:</source>
        <translation>LPT port:</translation>
    </message>
    <message>
        <source>irány váltás</source>
        <translation>reverse direction</translation>
    </message>
    <message>
        <source>Sebesség:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>Lépés/másodperc</source>
        <translation>Steps/second</translation>
    </message>
    <message>
        <source>Impulzus engedély</source>
        <translation>Enable pulses</translation>
    </message>
    <message>
        <source>Impulzus generátor ingedélyezése</source>
        <translation>Enable the pulse generator</translation>
    </message>
    <message>
        <source>Ne használja PC-Link módban!</source>
        <translation>Do not use in PC-Link mode!</translation>
    </message>
    <message>
        <source>A teszt összeakadhat a PC-Link alatti kommunikációval!</source>
        <translation>The test can collide with the PC-Link communication!</translation>
    </message>
    <message>
        <source>Nincs kiválasztott LPT port cím, ezért a program nem ír a portra.<byte value="xd"/>
Válasszon egy címet a Teszt lapon az „LPT port:” listából!</source>
        <translation>No LPT port address is selected, so the program does not write to the port.<byte value="xd"/>
Choose an address from the list &quot;LPT port:&quot; on the page &quot;Test&quot;!</translation>
    </message>
    <message>
        <source>Port ellenőrzés</source>
        <translation>Port Check</translation>
    </message>
    <message>
        <source>A program szimulált porton fut: amit küld, nem jut el a vezérlőhöz.</source>
        <translation>The program runs on a simulated port: what it sends does not reach the controller.</translation>
    </message>
    <message>
        <source>Frissítés</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>A portok újbóli ellenőrzése</source>
        <translation>Check the ports again</translation>
    </message>
    <message>
        <source>Bekötés ellenőrzése</source>
        <translation>Wiring check</translation>
    </message>
    <message>
        <source>Egy vonal ideje:</source>
        <translation>Time per line:</translation>
    </message>
    <message>
        <source>Ennyi ideig áll 1-en egy vonal</source>
        <translation>How long one line stays at 1</translation>
    </message>
    <message>
        <source>Indítás</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Leállítás</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>1-en: </source>
        <translation>At 1: </translation>
    </message>
    <message>
        <source>Nincs valódi port: a kiküldött adatok nem jutnak el a vezérlőhöz.</source>
        <translation>No real port: the data sent do not reach the controller.</translation>
    </message>
    <message>
        <source>Ezen a porton éri el a program a vezérlőt.</source>
        <translation>The program reaches the controller through this port.</translation>
    </message>
    <message>
        <source>nincs még írás</source>
        <translation>no write yet</translation>
    </message>
    <message>
        <source>Port figyelő</source>
        <translation>Port Monitor</translation>
    </message>
    <message>
        <source>Adatregiszter</source>
        <translation>Data register</translation>
    </message>
    <message>
        <source>Vezérlőregiszter</source>
        <translation>Control register</translation>
    </message>
    <message>
        <source>Idő</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Típus</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Tartalom</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Törlés</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Az eddigi üzenetek törlése</source>
        <translation>Clear the messages so far</translation>
    </message>
    <message>
        <source>VCD mentés…</source>
        <translation>Save VCD…</translation>
    </message>
    <message>
        <source>A port írásainak mentése logikai analizátor programhoz (PulseView, GTKWave)</source>
        <translation>Save the port writes for a logic analyser program (PulseView, GTKWave)</translation>
    </message>
    <message>
        <source>A program ebben a futásban nem rögzíti a port írásait, ezért a forgalom nem figyelhető.</source>
        <translation>In this run the program does not record the port writes, so the traffic cannot be watched.</translation>
    </message>
    <message>
        <source>Üzenetek száma: %1.</source>
        <translation>Messages: %1.</translation>
    </message>
    <message>
        <source> A legrégebbi %1 üzenet már nem látszik.</source>
        <translation> The oldest %1 messages are no longer shown.</translation>
    </message>
    <message>
        <source>VCD fájl (*.vcd)|*.vcd</source>
        <translation>VCD file (*.vcd)|*.vcd</translation>
    </message>
    <message>
        <source>&quot;%1&quot; már létezik!<byte value="xd"/>
Felülírjam?</source>
        <translation>&quot;%1&quot; already exists!<byte value="xd"/>
Overwrite it?</translation>
    </message>
    <message>
        <source>Mentve: %1 (%2 írás%3).</source>
        <translation>Saved: %1 (%2 writes%3).</translation>
    </message>
    <message>
        <source>, csak a legutóbbiak</source>
        <translation>, only the latest</translation>
    </message>
    <message>
        <source>A program szimulált porton fut.</source>
        <translation>The program runs on a simulated port.</translation>
    </message>
    <message>
        <source>Setup adatatok feltöltése a vezérlőbe!<byte value="xd"/>
Indítsa a CNC-t PC-Setup módba és várja meg a Vezérlő jelzését!<byte value="xd"/>
Kész a vezérlő az adatok fogadására?</source>
        <translation>Uploading the setup data to the controller!<byte value="xd"/>
Start the CNC in PC-Setup mode and wait for the controller&apos;s signal!<byte value="xd"/>
Is the controller ready to receive the data?</translation>
    </message>
    <message>
        <source>A feltöltés kész!<byte value="xd"/>
Ha nem indult újra a Vezérlő, ismételje meg újra az adatok feltöltését.</source>
        <translation>The upload is done!<byte value="xd"/>
If the controller did not restart, upload the data again.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Az adatok a szimulált portra mentek, nem egy vezérlőre.</source>
        <translation><byte value="xd"/>
The data went to the simulated port, not to a controller.</translation>
    </message>
    <message>
        <source>nincs jele</source>
        <translation>no signal</translation>
    </message>
    <message>
        <source>%1. adatbit (%2. tű): %3</source>
        <translation>data bit %1 (pin %2): %3</translation>
    </message>
    <message>
        <source>%1. tű</source>
        <translation>pin %1</translation>
    </message>
    <message>
        <source>, a tűn fordított szintű</source>
        <translation>, inverted at the pin</translation>
    </message>
    <message>
        <source>PWM alapidők 0.1mS (10kHz)</source>
        <translation>PWM base times 0.1mS (10kHz)</translation>
    </message>
    <message>
        <source>Gerjesztés: Hibrid PWM (10 kHz)</source>
        <translation>Excitation: Hybrid PWM (10 kHz)</translation>
    </message>
    <message>
        <source>Gerjesztési módja és PWM alap frekvenciája</source>
        <translation>Excitation mode and PWM base frequency</translation>
    </message>
    <message>
        <source>Firmware verzió.</source>
        <translation>Firmware version.</translation>
    </message>
    <message>
        <source>Végállások állapota: üres</source>
        <translation>Limit switches: empty</translation>
    </message>
    <message>
        <source>Végállás detekt álapota</source>
        <translation>State of the limit switch detection</translation>
    </message>
    <message>
        <source>Félléptetési idő és túlhajtás jelzési küszöb</source>
        <translation>Half-step time and overdrive warning threshold</translation>
    </message>
    <message>
        <source>Maximális áram felfutási idő (Sv)</source>
        <translation>Maximum current rise time (Sv)</translation>
    </message>
    <message>
        <source>Tartóági szünet idő</source>
        <translation>Hold-branch pause time</translation>
    </message>
    <message>
        <source>Tartóági gerjesztési idő</source>
        <translation>Hold-branch excitation time</translation>
    </message>
    <message>
        <source>Motor adatok</source>
        <translation>Motor data</translation>
    </message>
    <message>
        <source>Túlhajtás jelzés</source>
        <translation>Overdrive</translation>
    </message>
    <message>
        <source>Lépésvesztés nélküli csúcs sebesség</source>
        <translation>Peak speed without step loss</translation>
    </message>
    <message>
        <source>Lépésvesztés nélküli csúcs sebesség (Step/sec)</source>
        <translation>Peak speed without step loss (Step/sec)</translation>
    </message>
    <message>
        <source>Áram határolás</source>
        <translation>Current limit</translation>
    </message>
    <message>
        <source>Áram határolási sebesség (Sv)</source>
        <translation>Current limiting speed (Sv)</translation>
    </message>
    <message>
        <source>Korlátozási pont (Step/sec)</source>
        <translation>Limiting point (Step/sec)</translation>
    </message>
    <message>
        <source>Tartóág: (f (%))</source>
        <translation>Hold: (f (%))</translation>
    </message>
    <message>
        <source>PWM fékező gerjesztési frekvencia</source>
        <translation>PWM braking excitation frequency</translation>
    </message>
    <message>
        <source>PWM fékező gerjesztési frekvencia és kitöltési tényezője</source>
        <translation>PWM braking excitation frequency and its duty cycle</translation>
    </message>
    <message>
        <source>Speciális funkciók:</source>
        <translation>Special functions:</translation>
    </message>
    <message>
        <source>Motor tuningút lépésszáma:</source>
        <translation>Motor tuning path steps:</translation>
    </message>
    <message>
        <source>Út hossz=</source>
        <translation>Length=</translation>
    </message>
    <message>
        <source>Motor tuning vágállás hiba tűrése:</source>
        <translation>Motor tuning limit error tolerance:</translation>
    </message>
    <message>
        <source>Step/mérés</source>
        <translation>Step/measure</translation>
    </message>
    <message>
        <source>Kikapcsolva (ONLINE)</source>
        <translation>Off (ONLINE)</translation>
    </message>
    <message>
        <source>Fázis, végállás, gomb teszt</source>
        <translation>Phase, limit, button test</translation>
    </message>
    <message>
        <source>Számláló diagnosztika</source>
        <translation>Counter diagnostics</translation>
    </message>
    <message>
        <source>Motor tuning</source>
        <translation>Motor tuning</translation>
    </message>
    <message>
        <source>Tartóági PWM tuning</source>
        <translation>Hold-branch PWM tuning</translation>
    </message>
    <message>
        <source>Forszírozott Impulzus figyelés</source>
        <translation>Forced pulse watch</translation>
    </message>
    <message>
        <source>Tuning és diagnosztikák</source>
        <translation>Tuning and diagnostics</translation>
    </message>
    <message>
        <source>Mind a három tengelyre érvényes!</source>
        <translation>Applies to all three axes!</translation>
    </message>
    <message>
        <source>Egy lépésre megtett út hossza mm-ben</source>
        <translation>Path length of one step in mm</translation>
    </message>
    <message>
        <source>Mérési út hossza</source>
        <translation>Length of the measured path</translation>
    </message>
    <message>
        <source>Végállás pontatlansági kompenzáció</source>
        <translation>Limit switch inaccuracy compensation</translation>
    </message>
    <message>
        <source>Rendszer:</source>
        <translation>System:</translation>
    </message>
    <message>
        <source>Fél és egész léptetési rendszer váltása.</source>
        <translation>Switches between half and full stepping.</translation>
    </message>
    <message>
        <source>%1 - egész léptetés</source>
        <translation>%1 - full stepping</translation>
    </message>
    <message>
        <source>Feltöltés (PC-Link)</source>
        <translation>Upload (PC-Link)</translation>
    </message>
    <message>
        <source>Setup adatok feltöltése a vezérlőbe!</source>
        <translation>Upload the setup data to the controller!</translation>
    </message>
    <message>
        <source>Adatátvitel állapota:</source>
        <translation>Transfer progress:</translation>
    </message>
    <message>
        <source>Firmware verzió:</source>
        <translation>Firmware version:</translation>
    </message>
    <message>
        <source>Betöltött Firmware verzió</source>
        <translation>Loaded firmware version</translation>
    </message>
    <message>
        <source>%1 tengely %2</source>
        <translation>%1 axis %2</translation>
    </message>
    <message>
        <source> értéke</source>
        <translation> value</translation>
    </message>
    <message>
        <source>Speciális funkciók</source>
        <translation>Special functions</translation>
    </message>
    <message>
        <source>Tuningút lépésszám értéke</source>
        <translation>Tuning path steps value</translation>
    </message>
    <message>
        <source>Tuningút lépésszám</source>
        <translation>Tuning path steps</translation>
    </message>
    <message>
        <source>Egy lépés útja (mm/Step)</source>
        <translation>Path of one step (mm/Step)</translation>
    </message>
    <message>
        <source>Tűrés értéke</source>
        <translation>Tolerance value</translation>
    </message>
    <message>
        <source>Tűrés</source>
        <translation>Tolerance</translation>
    </message>
    <message>
        <source>Adatátvitel állapota</source>
        <translation>Transfer progress</translation>
    </message>
    <message>
        <source>Setup File (*.pwm)|*.pwm|Minden File (*.*)|*.*</source>
        <translation>Setup File (*.pwm)|*.pwm|All Files (*.*)|*.*</translation>
    </message>
    <message>
        <source> már létezik!<byte value="xd"/>
Felülírjam?</source>
        <translation> already exists!<byte value="xd"/>
Overwrite it?</translation>
    </message>
    <message>
        <source>A port kapcsolói (--lpt, --pcb, --port, --vcd) a parancs előtt vagy után is állhatnak;
leírásuk és a kilépési kódok: quellar-cli --help.</source>
        <translation>The port options (--lpt, --pcb, --port, --vcd) may stand before or after the command;
their description and the exit codes: quellar-cli --help.</translation>
    </message>
    <message>
        <source>Használat</source>
        <translation>Usage</translation>
    </message>
    <message>
        <source>KAPCSOLÓK</source>
        <translation>OPTIONS</translation>
    </message>
    <message>
        <source>PARANCS</source>
        <translation>COMMAND</translation>
    </message>
    <message>
        <source>Argumentumok</source>
        <translation>Arguments</translation>
    </message>
    <message>
        <source>(kötelező)</source>
        <translation>(required)</translation>
    </message>
    <message>
        <source>Kapcsolók</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>LPT port: az LPT lista indexe (0 = &amp;H378, 1 = &amp;H278, 2 = &amp;H3BC, 3-tól a kernel további portjai) vagy egy cím (&amp;H378, 0x378)</source>
        <translation>LPT port: the index in the LPT list (0 = &amp;H378, 1 = &amp;H278, 2 = &amp;H3BC, from 3 on the further ports of the kernel) or an address (&amp;H378, 0x378)</translation>
    </message>
    <message>
        <source>INDEX|CÍM</source>
        <translation>INDEX|ADDRESS</translation>
    </message>
    <message>
        <source>a vezérlőkártya változata: 32 = PCB V3.2, 40 = PCB V4.x</source>
        <translation>the revision of the controller board: 32 = PCB V3.2, 40 = PCB V4.x</translation>
    </message>
    <message>
        <source>ismeretlen kártyaváltozat: &quot;</source>
        <translation>unknown board revision: &quot;</translation>
    </message>
    <message>
        <source>&quot;; 32 vagy 40 lehet</source>
        <translation>&quot;; it can be 32 or 40</translation>
    </message>
    <message>
        <source>a futás port írásait Value Change Dump fájlba írja (PulseView, GTKWave, sigrok-cli)</source>
        <translation>writes the port writes of the run to a Value Change Dump file (PulseView, GTKWave, sigrok-cli)</translation>
    </message>
    <message>
        <source>FÁJL</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Parancsok</source>
        <translation>Commands</translation>
    </message>
    <message>
        <source>feltölti a setup fájl adatait a vezérlőbe (PC-Link), ahogy az ablak küldené, ha indulás után ezt a fájlt nyitná meg; Vorel firmware-hez készült fájlt nem tölt fel</source>
        <translation>uploads the data of the setup file to the controller (PC-Link), as the window would send them had it opened this file after start-up; a file made for the Vorel firmware is not uploaded</translation>
    </message>
    <message>
        <source>a setup fájl (*.pwm)</source>
        <translation>the setup file (*.pwm)</translation>
    </message>
    <message>
        <source>egy tengely egy fázisát kapcsolja be (L1..L4), vagy a fázisait ki (off)</source>
        <translation>switches one phase of an axis on (L1..L4), or its phases off (off)</translation>
    </message>
    <message>
        <source>TENGELY</source>
        <translation>AXIS</translation>
    </message>
    <message>
        <source>X, Y vagy Z</source>
        <translation>X, Y or Z</translation>
    </message>
    <message>
        <source>ismeretlen tengely: &quot;</source>
        <translation>unknown axis: &quot;</translation>
    </message>
    <message>
        <source>&quot;; X, Y vagy Z lehet</source>
        <translation>&quot;; it can be X, Y or Z</translation>
    </message>
    <message>
        <source>FÁZIS</source>
        <translation>PHASE</translation>
    </message>
    <message>
        <source>L1, L2, L3, L4 vagy off</source>
        <translation>L1, L2, L3, L4 or off</translation>
    </message>
    <message>
        <source>ismeretlen fázis: &quot;</source>
        <translation>unknown phase: &quot;</translation>
    </message>
    <message>
        <source>&quot;; L1, L2, L3, L4 vagy off lehet</source>
        <translation>&quot;; it can be L1, L2, L3, L4 or off</translation>
    </message>
    <message>
        <source>mindhárom tengely fázisait kikapcsolja, ahogy az ablak bezáráskor (99,0,16 110,0,16 120,0,16)</source>
        <translation>switches the phases of all three axes off, as the window does when it closes (99,0,16 110,0,16 120,0,16)</translation>
    </message>
    <message>
        <source>kiírja a kilenc számított értéket, amit az ablak mutat, ha indulás után ezt a fájlt nyitja meg: soronként a tengely betűje, a tartóág, a csúcssebesség és az áramhatárolás felirata, tabulátorral elválasztva</source>
        <translation>prints the nine figures the window shows when it opens this file after start-up: a line per axis with its letter and the captions of the hold branch, the peak rate and the current limit, separated by tabs</translation>
    </message>
    <message>
        <source>megmutatja a párhuzamos portokat, hogy használhatók-e (és ha nem, miért, mi a teendő), a direkt I/O jogot, az USB nyomtató-átalakítókat, és hogy a program most melyik portot használná</source>
        <translation>shows the parallel ports, whether they can be used (and if not, why and what to do), the direct I/O permission, the USB printer adapters, and which port the program would use now</translation>
    </message>
    <message>
        <source>ez a súgó</source>
        <translation>this help</translation>
    </message>
    <message>
        <source>hibás használat: </source>
        <translation>usage error: </translation>
    </message>
    <message>
        <source>Segítség: quellar-cli --help
</source>
        <translation>Help: quellar-cli --help
</translation>
    </message>
    <message>
        <source>a program verziója</source>
        <translation>the version of the program</translation>
    </message>
    <message>
        <source>quellar-cli: figyelmeztetés: </source>
        <translation>quellar-cli: warning: </translation>
    </message>
    <message>
        <source>Nincs kiválasztott LPT port cím (a beállításokban LPT=-1): adja meg a --lpt kapcsolóval, például --lpt 0.</source>
        <translation>No LPT port address is selected (LPT=-1 in the settings): give one with the option --lpt, for example --lpt 0.</translation>
    </message>
    <message>
        <source>A(z) --lpt </source>
        <translation>--lpt </translation>
    </message>
    <message>
        <source> nem választ tételt az LPT listából (</source>
        <translation> selects no item of the LPT list (</translation>
    </message>
    <message>
        <source>a beállítások Port értéke: </source>
        <translation>the value Port of the settings: </translation>
    </message>
    <message>
        <source> Az auto érvényes.</source>
        <translation> auto applies.</translation>
    </message>
    <message>
        <source>ismeretlen LPT port: &quot;</source>
        <translation>unknown LPT port: &quot;</translation>
    </message>
    <message>
        <source>&quot;; az LPT lista indexe (0, 1, 2, ...) vagy egy cím (&amp;H378, 0x378) lehet</source>
        <translation>&quot;; it can be an index in the LPT list (0, 1, 2, ...) or an address (&amp;H378, 0x378)</translation>
    </message>
    <message>
        <source>A(z) </source>
        <translation>Address </translation>
    </message>
    <message>
        <source> nem I/O port cím (1..0xFFFF).</source>
        <translation> is not an I/O port address (1..0xFFFF).</translation>
    </message>
    <message>
        <source>A program most ezt használná (--port </source>
        <translation>The program would use now (--port </translation>
    </message>
    <message>
        <source>nincs használható port: </source>
        <translation>no usable port: </translation>
    </message>
    <message>
        <source>A program most ezt használná: nincs kiválasztott LPT port cím.
</source>
        <translation>The program would use now: no LPT port address is selected.
</translation>
    </message>
    <message>
        <source><byte value="xd"/>Feltöltés [</source>
        <translation><byte value="xd"/>Upload [</translation>
    </message>
    <message>
        <source> bájt</source>
        <translation> bytes</translation>
    </message>
    <message>
        <source>A feltöltés kész! </source>
        <translation>The upload is done! </translation>
    </message>
    <message>
        <source> bájt: </source>
        <translation> bytes: </translation>
    </message>
    <message>
        <source>Ha nem indult újra a Vezérlő, ismételje meg újra az adatok feltöltését.
</source>
        <translation>If the controller did not restart, upload the data again.
</translation>
    </message>
    <message>
        <source>&apos;%1&apos; a(z) %2. érték után véget ér (%3 helyett): a többi érték az induláskori, a firmware kiadás Tamax marad, ahogy az ablak is hagyja.</source>
        <translation>&apos;%1&apos; ends after value %2 (instead of %3): the other values are those of start-up, the firmware edition stays Tamax, as the window leaves it.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; a(z) %2 firmware verzió szerint a Vorel firmware-hez készült: a Feltöltés (PC-Link) csak a Tamax firmware-rel lehetséges, az ablakban is tiltott. Semmi sem ment ki.</source>
        <translation>By its firmware version %2, &apos;%1&apos; was made for the Vorel firmware: the upload (PC-Link) is possible only with the Tamax firmware, and the window forbids it too. Nothing was sent.</translation>
    </message>
    <message>
        <source>Az őrfolyamat nem indítható, ezért a program nem ír a portra: ha a program váratlanul leállna, a tekercsek bekapcsolva maradnának.</source>
        <translation>The watchdog cannot be started, so the program does not write to the port: should the program stop unexpectedly, the coils would stay energised.</translation>
    </message>
    <message>
        <source>Az adatok a szimulált portra mentek, nem a vezérlőhöz: valódi port nem volt kiválasztva vagy nem volt elérhető (quellar-cli ports).</source>
        <translation>The data went to the simulated port, not to the controller: no real port was selected or none was reachable (quellar-cli ports).</translation>
    </message>
    <message>
        <source>Párhuzamos portok:
</source>
        <translation>Parallel ports:
</translation>
    </message>
    <message>
        <source>Direkt I/O (</source>
        <translation>Direct I/O (</translation>
    </message>
    <message>
        <source>Gerjesztés: </source>
        <translation>Excitation: </translation>
    </message>
    <message>
        <source>Ki (fázisok kikapcsolva)</source>
        <translation>Off (phases switched off)</translation>
    </message>
    <message>
        <source>Setup adatok: funkció %1, tuningút %2 lépés, tűrés %3</source>
        <translation>Setup data: function %1, tuning path %2 steps, tolerance %3</translation>
    </message>
    <message>
        <source>, egész léptetés: </source>
        <translation>, full stepping: </translation>
    </message>
    <message>
        <source>igen</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nem</source>
        <translation>no</translation>
    </message>
    <message>
        <source> bájt (hexa):</source>
        <translation> bytes (hex):</translation>
    </message>
    <message>
        <source>Feltöltés</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>Tekercsparancs</source>
        <translation>Coil command</translation>
    </message>
    <message>
        <source>Bájtok</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>Csonka bájt</source>
        <translation>Partial byte</translation>
    </message>
    <message>
        <source>Időzítési hiba</source>
        <translation>Timing fault</translation>
    </message>
    <message>
        <source>%1 bit érkezett (0x%2), a bájt nem fejeződött be</source>
        <translation>%1 bits arrived (0x%2), the byte was not finished</translation>
    </message>
    <message>
        <source>a PC-Link vonal %1 ms-ig állt (legalább 1 ms kell): a vezérlő elvétheti a bitet</source>
        <translation>a PC-Link line held for %1 ms (at least 1 ms is needed): the controller may miss the bit</translation>
    </message>
    <message>
        <source>%1, irány %2: %3 lépés impulzus</source>
        <translation>%1, direction %2: %3 step pulses</translation>
    </message>
    <message>
        <source> (%1 alatt)</source>
        <translation> (in %1)</translation>
    </message>
    <message>
        <source>A léptetés a PC-Link vonalakat is mozgatja: PC-Link módban ne léptessen!</source>
        <translation>Stepping moves the PC-Link lines too: do not step in PC-Link mode!</translation>
    </message>
    <message>
        <source>A program nem indítható: </source>
        <translation>The program cannot start: </translation>
    </message>
    <message>
        <source> Ki</source>
        <translation> Off</translation>
    </message>
    <message>
        <source>Ki</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Teszt</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>PC-Link</source>
        <translation>PC-Link</translation>
    </message>
    <message>
        <source>A port elérése: auto, sim, ppdev, ppdev:/dev/parportN, direct vagy record:FÁJL (alapesetben a &quot;Port&quot; beállítás, ennek hiányában auto).</source>
        <translation>Port access: auto, sim, ppdev, ppdev:/dev/parportN, direct or record:FILE (by default the &quot;Port&quot; setting, without it auto).</translation>
    </message>
    <message>
        <source>A portra írt összes bájt felvétele Value Change Dump fájlba, írás közben.</source>
        <translation>Records every byte written to the port in a Value Change Dump file, as it is written.</translation>
    </message>
    <message>
        <source>a port meghajtása: auto = a kiválasztott LPT címen levő ppdev eszköz, ha nincs, szimulált port; sim = szimulált; ppdev[:/dev/parportN]; direct = közvetlen I/O (CAP_SYS_RAWIO kell); record:FÁJL = szimulált, minden írás a fájlba kerül</source>
        <translation>how the port is driven: auto = the ppdev device at the selected LPT address, without one a simulated port; sim = simulated; ppdev[:/dev/parportN]; direct = direct I/O (needs CAP_SYS_RAWIO); record:FILE = simulated, every write goes to the file</translation>
    </message>
    <message>
        <source>auto|sim|ppdev|ppdev:ESZKÖZ|direct|record:FÁJL</source>
        <translation>auto|sim|ppdev|ppdev:DEVICE|direct|record:FILE</translation>
    </message>
    <message>
        <source>) CAP_SYS_RAWIO jogosultság kell. Használja inkább a ppdev portot (--port ppdev): ahhoz elég az lp csoport tagsága (sudo usermod -aG lp $USER, majd jelentkezzen be újra). A CAP_SYS_RAWIO a gép minden I/O portját, a fizikai memóriát (/dev/mem) és a lemezek nyers elérését megnyitja: rendszergazdaként futtatva a programnak, a program fájljára setcap-pel adva pedig mindenkinek, aki a programot futtatja. Secure Boot zárolás mellett ez sem elég.</source>
        <translation>) needs the CAP_SYS_RAWIO capability. Use the ppdev port instead (--port ppdev): for it, membership of the group lp is enough (sudo usermod -aG lp $USER, then log in again). CAP_SYS_RAWIO opens every I/O port of the machine, the physical memory (/dev/mem) and the raw disks: to the program when it runs as root, and to everyone who runs it when given to its file with setcap. Under a Secure Boot lockdown even that is not enough.</translation>
    </message>
    <message>
        <source>A kernel nem ad közvetlen port-hozzáférést (nem ismeri az ioperm és iopl hívást): használja a ppdev portot (--port ppdev).</source>
        <translation>The kernel gives no direct port access (it knows no ioperm and iopl call): use the ppdev port (--port ppdev).</translation>
    </message>
    <message>
        <source>&quot;. Lehetséges értékek: auto, sim, ppdev, ppdev:/dev/parportN, direct, record:FÁJL.</source>
        <translation>&quot;. Possible values: auto, sim, ppdev, ppdev:/dev/parportN, direct, record:FILE.</translation>
    </message>
    <message>
        <source>A(z) %1 jel megszakította a programot: a megkezdett átvitel végigment, a vonalak alapállásban vannak.</source>
        <translation>Signal %1 interrupted the program: the transfer under way was finished, the lines are at rest.</translation>
    </message>
    <message>
        <source>ki</source>
        <translation>off</translation>
    </message>
    <message>
        <source>X, Y, Z tengely ki</source>
        <translation>X, Y, Z axes off</translation>
    </message>
    <message>
        <source>az eredmény nem írható ki (szabványos kimenet): </source>
        <translation>the result cannot be written (standard output): </translation>
    </message>
    <message>
        <source>A(z) --vcd %1 a feltöltendő setup fájl maga: a nyom felülírná. Semmi sem ment ki.</source>
        <translation>--vcd %1 is the very setup file to upload: the trace would overwrite it. Nothing was sent.</translation>
    </message>
    <message>
        <source>nincs benne „=” jel</source>
        <translation>it has no &quot;=&quot; sign</translation>
    </message>
    <message>
        <source>a szakasz neve után hiányzik a „]”</source>
        <translation>the &quot;]&quot; after the section name is missing</translation>
    </message>
    <message>
        <source>az idézőjel nincs lezárva, az érték nem olvasható</source>
        <translation>the quotation mark is not closed, the value cannot be read</translation>
    </message>
    <message>
        <source>hiányzik a kulcs neve</source>
        <translation>the name of the key is missing</translation>
    </message>
    <message>
        <source>az érték nem UTF-8 szöveg, nem olvasható</source>
        <translation>the value is no UTF-8 text, it cannot be read</translation>
    </message>
    <message>
        <source>%1. sor: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>A beállítások fájlja sérült: </source>
        <translation>The settings file is damaged: </translation>
    </message>
    <message>
        <source><byte value="xd"/>
… és még %1 hibás sor</source>
        <translation><byte value="xd"/>
… and %1 more damaged lines</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Az olvasható értékek érvényesek, a többi az alapértékét kapja.</source>
        <translation><byte value="xd"/>
The readable values apply, the others take their defaults.</translation>
    </message>
    <message>
        <source>nem közönséges fájl</source>
        <translation>is not a regular file</translation>
    </message>
    <message>
        <source>nem olvasható (%1)</source>
        <translation>cannot be read (%1)</translation>
    </message>
    <message>
        <source>A beállítások fájlja %1: %2<byte value="xd"/>
Minden beállítás az alapértékét kapja.</source>
        <translation>The settings file %1: %2<byte value="xd"/>
Every setting takes its default.</translation>
    </message>
    <message>
        <source>A beállítások nem menthetők: %1 szimbolikus linken át a beállítások mappáján (%2) kívülre vezet, és a program rendszergazdaként (root) fut egy másik felhasználó mappájában. A beállítások ebben a futásban nem íródnak ki.</source>
        <translation>The settings cannot be saved: %1 leads through a symbolic link out of the settings folder (%2), and the program runs as root in the folder of another user. The settings are not written in this run.</translation>
    </message>
    <message>
        <source>A beállítások fájlja több mint 1 MiB, csak az eleje számít: </source>
        <translation>The settings file is longer than 1 MiB, only its start counts: </translation>
    </message>
    <message>
        <source>A direkt I/O nem ír a %1 címre: ez nem a három szabványos port (0x378, 0x278, 0x3BC) egyike, és sem a kernel, sem a PCI busz nem jelent ott párhuzamos portot. Más címen a gép más eszköze válaszol (a 0xCF9 például újraindítja a gépet, a 0x64 a billentyűzetvezérlő), ezért oda a program nem ír.</source>
        <translation>Direct I/O does not write to the address %1: it is none of the three standard ports (0x378, 0x278, 0x3BC), and neither the kernel nor the PCI bus reports a parallel port there. At other addresses other devices of the machine answer (0xCF9 for example restarts the machine, 0x64 is the keyboard controller), so the program does not write there.</translation>
    </message>
    <message>
        <source> Jelentett további portok: </source>
        <translation> Further ports reported: </translation>
    </message>
    <message>
        <source>Nincs port</source>
        <translation>No port</translation>
    </message>
    <message>
        <source> Ismert portok:</source>
        <translation> Known ports:</translation>
    </message>
    <message>
        <source>Szimulált port, felvétel: </source>
        <translation>Simulated port, recording: </translation>
    </message>
    <message>
        <source>Direkt I/O </source>
        <translation>Direct I/O </translation>
    </message>
    <message>
        <source>A %1 portot most a(z) %2 meghajtó foglalja: várja meg, amíg elengedi, távolítsa el az lp nyomtatómeghajtót (sudo modprobe -r lp), vagy zárja be a portot használó programot.</source>
        <translation>The port %1 is now held by the %2 driver: wait until it lets go, remove the lp printer driver (sudo modprobe -r lp), or close the program using the port.</translation>
    </message>
    <message>
        <source>A port felvételi fájlja nem írható: %1 (%2).</source>
        <translation>The record file of the port cannot be written: %1 (%2).</translation>
    </message>
    <message>
        <source>A port felvételi fájlja nem írható tovább: %1.</source>
        <translation>The record file of the port cannot be written any more: %1.</translation>
    </message>
    <message>
        <source>Időzítés: valós idejű prioritás (RealtimeKit)
</source>
        <translation>Timing: real-time priority (RealtimeKit)
</translation>
    </message>
    <message>
        <source>Időzítés: valós idejű prioritás (SCHED_FIFO)
</source>
        <translation>Timing: real-time priority (SCHED_FIFO)
</translation>
    </message>
    <message>
        <source>Időzítés: normál prioritás; terhelt gépen a PC-Link és a léptetés késhet. Valós idejű prioritást a RealtimeKit (rtkit csomag) vagy az rtprio korlát ad (/etc/security/limits.conf)
</source>
        <translation>Timing: normal priority; on a loaded machine PC-Link and stepping may run late. Real-time priority comes from RealtimeKit (package rtkit) or the rtprio limit (/etc/security/limits.conf)
</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Kilépéskor új fájl készül, a sérült megmarad: </source>
        <translation><byte value="xd"/>
On exit a new file is made, the damaged one is kept: </translation>
    </message>
    <message>
        <source>A Liberation betűtípusok hiányoznak (Debian-csomag: fonts-liberation), egyes feliratok csonkák lehetnek.</source>
        <translation>The Liberation fonts are missing (Debian package: fonts-liberation), some captions may be cut short.</translation>
    </message>
    <message>
        <source>Quellar őrfolyamat: </source>
        <translation>Quellar watchdog: </translation>
    </message>
    <message>
        <source>A %1 nem I/O port cím (legfeljebb 0xFFFF).</source>
        <translation>%1 is not an I/O port address (at most 0xFFFF).</translation>
    </message>
    <message>
        <source>A %1 cím nem regisztere a direkt portnak (adat: %2, vezérlő: %3): az ilyen címre írás elmarad.</source>
        <translation>%1 is not a register of the direct port (data: %2, control: %3): writes to such an address are skipped.</translation>
    </message>
    <message>
        <source>A %1 cím nem regisztere a %2 portnak (adat: %3, vezérlő: %4): az ilyen címre írás elmarad.</source>
        <translation>%1 is not a register of the %2 port (data: %3, control: %4): writes to such an address are skipped.</translation>
    </message>
    <message>
        <source>A %1 eszköz nem létezik: töltse be a párhuzamos port meghajtóit (sudo modprobe parport_pc ppdev).</source>
        <translation>The device %1 does not exist: load the parallel port drivers (sudo modprobe parport_pc ppdev).</translation>
    </message>
    <message>
        <source>A %1 mögött nincs használható párhuzamos port, vagy egy másik meghajtó kizárólagosan foglalja: ellenőrizze a kártyát, töltse be a meghajtókat (sudo modprobe parport_pc ppdev), és zárja be a portot foglaló programot.</source>
        <translation>%1 has no usable parallel port behind it, or another driver holds it exclusively: check the card, load the drivers (sudo modprobe parport_pc ppdev), and close the program holding the port.</translation>
    </message>
    <message>
        <source>A %1 portot egy másik meghajtó foglalja: távolítsa el az lp nyomtatómeghajtót (sudo modprobe -r lp), vagy zárja be a portot használó programot.</source>
        <translation>The port %1 is held by another driver: remove the lp printer driver (sudo modprobe -r lp), or close the program using the port.</translation>
    </message>
    <message>
        <source>A %1 nem párhuzamos port eszköz: válasszon egy /dev/parportN eszközt.</source>
        <translation>%1 is not a parallel port device: choose a /dev/parportN device.</translation>
    </message>
    <message>
        <source>A %1 eszköz nem nyitható meg (%2).</source>
        <translation>The device %1 cannot be opened (%2).</translation>
    </message>
    <message>
        <source>A %1 port elérése nem sikerült (%2): a program a port felé már nem küld semmit; a hiba elhárítása után indítsa újra.</source>
        <translation>The port %1 could not be accessed (%2): the program sends nothing more to the port; start it again once the fault is cleared.</translation>
    </message>
    <message>
        <source>A program nyelve: hu vagy en (alapesetben a &quot;Lang&quot; beállítás, ennek hiányában a rendszer nyelve: angol, ha az angolt kéri, különben magyar).</source>
        <translation>The language of the program: hu or en (by default the &quot;Lang&quot; setting, without it the language of the system: English if it asks for English, otherwise Hungarian).</translation>
    </message>
    <message>
        <source>a kiírások nyelve: hu vagy en (alapesetben a beállítások Lang értéke, ennek hiányában a rendszer nyelve: angol, ha az angolt kéri, különben magyar)</source>
        <translation>the language of the output: hu or en (by default the value Lang of the settings, without it the language of the system: English if it asks for English, otherwise Hungarian)</translation>
    </message>
    <message>
        <source> (%1. sor: „%2”)</source>
        <translation> (line %1: &quot;%2&quot;)</translation>
    </message>
    <message>
        <source>nem várt argumentum</source>
        <translation>unexpected argument</translation>
    </message>
    <message>
        <source>ismeretlen kapcsoló: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>ismeretlen parancs: %1; a parancsok: %2</source>
        <translation>unknown command: %1; the commands: %2</translation>
    </message>
    <message>
        <source>fölösleges argumentum: %1</source>
        <translation>surplus argument: %1</translation>
    </message>
    <message>
        <source>hiányzó argumentum: %1; használat: quellar-cli %2</source>
        <translation>missing argument: %1; usage: quellar-cli %2</translation>
    </message>
    <message>
        <source>hiányzó argumentum</source>
        <translation>missing argument</translation>
    </message>
    <message>
        <source>hiányzik a kapcsoló értéke: %1 %2</source>
        <translation>the option needs a value: %1 %2</translation>
    </message>
    <message>
        <source>hiányzik egy kapcsoló értéke</source>
        <translation>an option needs a value</translation>
    </message>
    <message>
        <source>a parancssor nem értelmezhető</source>
        <translation>the command line cannot be read</translation>
    </message>
    <message>
        <source>a kapcsoló többször szerepel: %1</source>
        <translation>the option is given more than once: %1</translation>
    </message>
    <message>
        <source>Az Info.txt hosszabb 1 MiB-nál, csak az eleje látszik.</source>
        <translation>Info.txt is longer than 1 MiB; only its beginning is shown.</translation>
    </message>
    <message>
        <source>Az Info.txt nem mutatható meg: mappa, nem fájl.</source>
        <translation>Info.txt cannot be shown: it is a folder, not a file.</translation>
    </message>
    <message>
        <source>Az Info.txt nem mutatható meg: nem közönséges fájl (például cső vagy eszköz).</source>
        <translation>Info.txt cannot be shown: it is not a regular file (a pipe or a device, for example).</translation>
    </message>
    <message>
        <source>Az Info.txt nem mutatható meg: nem olvasható (nincs rá olvasási jog, vagy olvasási hiba történt).</source>
        <translation>Info.txt cannot be shown: it cannot be read (no permission to read it, or a read error).</translation>
    </message>
    <message>
        <source>%1: a fájl nagyobb 64 KiB-nál, ezért a gyártó címe nem látszik.</source>
        <translation>%1: the file is larger than 64 KiB, so the maker&apos;s address is not shown.</translation>
    </message>
    <message>
        <source>%1: a fájl nem UTF-8 szöveg, ezért a gyártó címe nem látszik.</source>
        <translation>%1: the file is no UTF-8 text, so the maker&apos;s address is not shown.</translation>
    </message>
    <message>
        <source>%1: a fájl nem olvasható, ezért a gyártó címe nem látszik.</source>
        <translation>%1: the file cannot be read, so the maker&apos;s address is not shown.</translation>
    </message>
    <message>
        <source>Setup fájl (*.pwm), amelyet indításkor megnyit, ahogy a „Setup Megnyitás”.</source>
        <translation>A setup file (*.pwm) to open at start, as &quot;Setup Megnyitás&quot; opens one.</translation>
    </message>
    <message>
        <source>[fájl]</source>
        <translation>[file]</translation>
    </message>
    <message>
        <source>Egyszerre csak egy setup fájl nyitható meg.</source>
        <translation>Only one setup file can be opened at a time.</translation>
    </message>
    <message>
        <source>  A vezérlőkártyát csak valódi párhuzamos port hajthatja: az alaplapé, vagy egy PCI/PCIe vagy ExpressCard párhuzamosport-kártya, amelyet a program bármely címen megtalál.
</source>
        <translation>  Only a real parallel port can drive the controller board: the mainboard&apos;s, or a PCI/PCIe or ExpressCard parallel port card, which the program finds at any address.
</translation>
    </message>
    <message>
        <source>%1 vonal egyenként 1-re állítva, a bejárás tart</source>
        <translation>%1 lines set to 1 one at a time, the walk goes on</translation>
    </message>
    <message>
        <source>%1. vonal: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>relé be</source>
        <translation>relay on</translation>
    </message>
    <message>
        <source>relé ki</source>
        <translation>relay off</translation>
    </message>
    <message>
        <source>tűn %1</source>
        <translation>pin %1</translation>
    </message>
    <message>
        <source>A relé akkor húz be, ha a bitje 0: a port a vezérlőregiszter 0., 1. és 3. bitjét fordítva adja a tűre</source>
        <translation>The relay pulls in while its bit is 0: the port drives bits 0, 1 and 3 of the control register inverted onto their pins</translation>
    </message>
    <message>
        <source>Szünet</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Az idődiagram megállítása; a port figyelése közben is folytatódik</source>
        <translation>Stops the timing diagram; the port is still watched meanwhile</translation>
    </message>
    <message>
        <source>Folytatás</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>Teljes nézet</source>
        <translation>Fit all</translation>
    </message>
    <message>
        <source>Az egész felvétel a diagramon</source>
        <translation>The whole recording on the diagram</translation>
    </message>
    <message>
        <source>Idődiagram</source>
        <translation>Timing diagram</translation>
    </message>
    <message>
        <source>Görgő vagy +/-: nagyítás, húzás vagy nyilak: mozgatás, kattintás: A kurzor, Shift+kattintás: B kurzor, Home: teljes nézet, szóköz: szünet</source>
        <translation>Wheel or +/-: zoom, drag or arrows: pan, click: cursor A, Shift+click: cursor B, Home: fit all, Space: pause</translation>
    </message>
    <message>
        <source>Kattintás: A kurzor, Shift+kattintás: B kurzor</source>
        <translation>Click: cursor A, Shift+click: cursor B</translation>
    </message>
    <message>
        <source>%1 lépés</source>
        <translation>%1 steps</translation>
    </message>
    <message>
        <source>quellar-cli: a Quellar vezérlőkártya parancssori eszköze. Feltölti egy setup fájl adatait (PC-Link), tekercsparancsot küld, kiírja a setup fájl számított értékeit, megmutatja, mi a baj a párhuzamos porttal, és megméri, bírja-e a gép az időzítést. Alapértékként az ablak tárolt választásait használja (~/.config/quellar/quellar.ini), ezek hiányában &amp;H378, PCB V4.x, auto.</source>
        <translation>quellar-cli: the command-line tool of the Quellar controller board. It uploads the data of a setup file (PC-Link), sends coil commands, prints the figures of a setup file, shows what is wrong with the parallel port, and measures whether the PC keeps the timing. Its defaults are the choices stored by the window (~/.config/quellar/quellar.ini), without them &amp;H378, PCB V4.x, auto.</translation>
    </message>
    <message>
        <source>Az &amp;H kezdetű címet idézőjelbe kell tenni: --lpt &apos;&amp;H378&apos;.

Kilépési kódok:
  0  rendben
  1  hibás használat: ismeretlen parancs, kapcsoló vagy érték; a timing parancsnál: a gép
     nem tartja az időzítést (a feltöltés 1 %-nál többel lassabb 480 ms-nál, vagy a generátor
     nem tartja az 1 ms-os ütemet)
  2  fájlhiba: a setup fájl nem létezik, nem olvasható vagy hibás értéket tartalmaz; a VCD
     fájl nem írható
  3  porthiba: nincs kiválasztott LPT cím, a választott port nem használható, vagy átvitel
     közben hibázott; a ports parancsnál: a program most nem érne el valódi portot
  4  elutasítva: a setup fájl a Vorel firmware-hez készült, ezt nem lehet feltölteni
  5  kimeneti hiba: a szabványos kimenet vagy hibakimenet nem írható (például tele a lemez)
  6  megszakadt átvitel: egy szünet kettévágta az üzenetet (például megállított program), a
     vezérlő nem kapta meg egészben; utána a kikapcsolás újra kiment
  7  nincs őrfolyamat: valódi portra a program csak futó őrfolyamattal ír (az a program
     halála után kikapcsolja a tekercseket); ez nem indult el, semmi sem ment ki
  128 + a jel száma (130 SIGINT, 143 SIGTERM, 129 SIGHUP): átvitel közben érkezett jel; a
     megkezdett átvitel végigment, a vonalak alapállásban</source>
        <translation>An address starting with &amp;H must be quoted: --lpt &apos;&amp;H378&apos;.

Exit codes:
  0  ok
  1  usage error: unknown command, option or value; for the command timing: the PC does not
     keep the timing (the upload takes more than 1 % longer than 480 ms, or the generator does
     not hold its 1 ms interval)
  2  file error: the setup file does not exist, cannot be read or holds a bad value; the VCD
     file cannot be written
  3  port error: no LPT address is selected, the chosen port cannot be used, or the transfer
     failed; for the command ports: the program would reach no real port now
  4  refused: the setup file was made for the Vorel firmware, which cannot be uploaded
  5  output error: standard output or error output cannot be written (for example a full disk)
  6  transfer cut: a pause cut the message in two (for example a stopped program), the board
     did not get it whole; the off went out again after it
  7  no watchdog: the program writes to a real port only with its watchdog running (which
     switches the coils off after the program's death); it did not start, nothing was sent
  128 + the signal number (130 SIGINT, 143 SIGTERM, 129 SIGHUP): a signal came during the
     transfer; the transfer under way was finished, the lines are at rest</translation>
    </message>
    <message>
        <source>megméri, bírja-e ez a gép a vezérlő időzítését: a program saját időzítő szálai (a PC-Link és az impulzus generátor) szimulált portra dolgoznak, a valódi portra semmi sem megy; kiírja a várható feltöltési időt és a leghosszabb fázist, a generátor legnagyobb tartott sebességét, a prioritást, hogy mi segítene, és a késések hisztogramját. Kilépési kód: 0, ha a feltöltés 480 ms-on belül 1 % és a generátor tartja az 1 ms-os ütemet, különben 1</source>
        <translation>measures whether this PC keeps the board&apos;s timing: the program&apos;s own timing threads (PC-Link and the pulse generator) work on a simulated port, nothing goes to the real port; prints the expected upload time and the longest phase, the highest rate the generator holds, the priority, what would help, and the histogram of the lateness. Exit code: 0 when the upload is within 1 % of 480 ms and the generator holds its 1 ms interval, else 1</translation>
    </message>
    <message>
        <source>a mérés hossza másodpercben (1..300, alapérték 10)</source>
        <translation>the length of the check in seconds (1..300, default 10)</translation>
    </message>
    <message>
        <source>ennyi foglaló szál fut normál prioritáson a mérés alatt, mintha a gép mással is el volna foglalva (0..1024)</source>
        <translation>this many busy threads run at normal priority during the check, as if the machine were busy with other work (0..1024)</translation>
    </message>
    <message>
        <source>hiányzik a parancs (upload, coil, off, figures, ports, timing)</source>
        <translation>the command is missing (upload, coil, off, figures, ports, timing)</translation>
    </message>
    <message>
        <source><byte value="xd"/>Időzítés mérése [</source>
        <translation><byte value="xd"/>Timing check [</translation>
    </message>
    <message>
        <source>Gép: %1 mag, átlagos terhelés a mérés előtt: %2; %3 foglaló szál a mérés alatt; felhasználó: %4.
</source>
        <translation>Machine: %1 cores, load average before the check: %2; %3 busy threads during the check; user: %4.
</translation>
    </message>
    <message>
        <source>Az időzítés mérése nem indult el: </source>
        <translation>The timing check did not start: </translation>
    </message>
    <message>
        <source>Feltöltés (20 bájt): várhatóan %1 ms (a legrövidebb lehetséges 480 ms), a leghosszabb fázis %2 ms; %3 feltöltés mérve.
</source>
        <translation>Upload (20 bytes): expected %1 ms (the shortest possible is 480 ms), longest phase %2 ms; %3 uploads timed.
</translation>
    </message>
    <message>
        <source>  A feltöltés tartja az ütemét: 480 ms-on belül 1 %.
</source>
        <translation>  The upload keeps its pace: within 1 % of 480 ms.
</translation>
    </message>
    <message>
        <source>  A feltöltés lassú: 1 %-nál többel tart tovább 480 ms-nál. A vezérlő így is jól veszi, mert egy fázis sem rövidebb 1 ms-nál, csak lassabban.
</source>
        <translation>  The upload is slow: it takes more than 1 % longer than 480 ms. The board still receives it right, as no phase is shorter than 1 ms, only more slowly.
</translation>
    </message>
    <message>
        <source>Léptetés (X tengely, a generátor ütemei 1 ms-tól; tartja, ha a lépések legalább 99,5 %-a megjön, és két lépés sem jön fél ütemnél közelebb):
</source>
        <translation>Stepping (X axis, the generator&apos;s intervals from 1 ms up; held when at least 99.5 % of the steps come and no two steps come closer than half the interval):
</translation>
    </message>
    <message>
        <source>  %1 ms (%2 lépés/s): a névleges %3-szerese, a legközelebbi két lépés %4 ms, %5 kimaradt ütem: %6
</source>
        <translation>  %1 ms (%2 steps/s): %3 times nominal, closest two steps %4 ms, %5 missed ticks: %6
</translation>
    </message>
    <message>
        <source>tartja</source>
        <translation>held</translation>
    </message>
    <message>
        <source>nem tartja</source>
        <translation>not held</translation>
    </message>
    <message>
        <source>  A legnagyobb tartott sebesség: %1 lépés/s (%2 ms-os ütem).
</source>
        <translation>  The highest rate held: %1 steps/s (%2 ms interval).
</translation>
    </message>
    <message>
        <source>  A generátor a vizsgált sebességek egyikét sem tartja.
</source>
        <translation>  The generator holds none of the rates tried.
</translation>
    </message>
    <message>
        <source>Ez a gép meghajtja a vezérlőt.
</source>
        <translation>This PC drives the board.
</translation>
    </message>
    <message>
        <source>Ez a gép most meghajtja a vezérlőt, de normál prioritáson egy terhelt gépen késhet. Biztosabbá tenné a valós idejű prioritás: a RealtimeKit (rtkit csomag, asztali munkamenetben) vagy az rtprio korlát (/etc/security/limits.conf).
</source>
        <translation>This PC drives the board now, but at normal priority it may run late on a loaded machine. Real-time priority would make it safer: RealtimeKit (package rtkit, in a desktop session) or the rtprio limit (/etc/security/limits.conf).
</translation>
    </message>
    <message>
        <source>Ez a gép most nem tartja az időzítést, pedig valós idejű prioritáson fut. Ami segítene: csendesebb gép, a feltöltés és a léptetés alatt más nagy terhelés nélkül (fordítás, virtuális gépek), és a processzor energiatakarékos állapotainak tiltása.
</source>
        <translation>This PC does not keep the timing now, although it runs at real-time priority. What would help: a quieter machine, with no other heavy work during uploads and stepping (builds, virtual machines), and the processor&apos;s power-saving states disabled.
</translation>
    </message>
    <message>
        <source>Ez a gép most nem tartja az időzítést. Ami segítene: valós idejű prioritás, a RealtimeKit (rtkit csomag, asztali munkamenetben) vagy az rtprio korlát (/etc/security/limits.conf), és csendesebb gép, a feltöltés és a léptetés alatt más nagy terhelés nélkül.
</source>
        <translation>This PC does not keep the timing now. What would help: real-time priority, from RealtimeKit (package rtkit, in a desktop session) or the rtprio limit (/etc/security/limits.conf), and a quieter machine, with no other heavy work during uploads and stepping.
</translation>
    </message>
    <message>
        <source>Időzítés ellenőrzése: %1 s mérés, %2 határidő, a legnagyobb késés %3 ms.
</source>
        <translation>Timing check: %1 s measured, %2 deadlines, the greatest lateness %3 ms.
</translation>
    </message>
    <message>
        <source>Ébredési késés a határidőhöz képest (a sávok hossza logaritmikus):
</source>
        <translation>Wake-up lateness after the deadline (the bars&apos; lengths are logarithmic):
</translation>
    </message>
    <message>
        <source>Időzítés ábrája: a késések hisztogramja és idősora</source>
        <translation>Timing chart: histogram and time series of the lateness</translation>
    </message>
    <message>
        <source>Még nem volt mérés: „Időzítés mérése”.</source>
        <translation>No check yet: “Check timing”.</translation>
    </message>
    <message>
        <source>Ébredési késés: darabszám, logaritmikus</source>
        <translation>Wake-up lateness: count, logarithmic</translation>
    </message>
    <message>
        <source>Késés a mérés ideje alatt:</source>
        <translation>Lateness during the check:</translation>
    </message>
    <message>
        <source>impulzus generátor</source>
        <translation>pulse generator</translation>
    </message>
    <message>
        <source>Időzítés ellenőrzése</source>
        <translation>Timing check</translation>
    </message>
    <message>
        <source>Bírja-e ez a gép a vezérlő időzítését? A program saját időzítő szálai (a PC-Link és az impulzus generátor) a választott ideig szimulált portra dolgoznak: a valódi portra semmi sem megy, a motorok nem mozdulnak.</source>
        <translation>Can this PC keep the board&apos;s timing? The program&apos;s own timing threads (PC-Link and the pulse generator) work on a simulated port for the chosen time: nothing goes to the real port, the motors do not move.</translation>
    </message>
    <message>
        <source>A mérés ideje:</source>
        <translation>Length of the check:</translation>
    </message>
    <message>
        <source>Időzítés mérése</source>
        <translation>Check timing</translation>
    </message>
    <message>
        <source>Megszakítás</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Az időzítés mérésének haladása</source>
        <translation>Progress of the timing check</translation>
    </message>
    <message>
        <source>Az időzítés mérésének eredménye</source>
        <translation>Result of the timing check</translation>
    </message>
    <message>
        <source>Mérés folyik…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>A mérés megszakítva, nincs eredmény.</source>
        <translation>The check was cancelled, no result.</translation>
    </message>
    <message>
        <source>Kész: ez a gép meghajtja a vezérlőt.</source>
        <translation>Done: this PC drives the board.</translation>
    </message>
    <message>
        <source>Kész: ez a gép nem tartja az időzítést.</source>
        <translation>Done: this PC does not keep the timing.</translation>
    </message>
    <message>
        <source>érvénytelen szám: &quot;%1&quot;; %2..%3 közötti egész lehet</source>
        <translation>invalid number: &quot;%1&quot;; a whole number from %2 to %3</translation>
    </message>
    <message>
        <source>Időzítés</source>
        <translation>Timing</translation>
    </message>
    <message>
        <source>Bekötés</source>
        <translation>Wiring</translation>
    </message>
    <message>
        <source>A port zárfájlja nem nyitható meg: %1 (%2).</source>
        <translation>The port&apos;s lock file cannot be opened: %1 (%2).</translation>
    </message>
    <message>
        <source>A portot már egy másik Quellar program használja (folyamat: %1, zárfájl: %2). Zárja be azt, vagy válasszon másik portot.</source>
        <translation>The port is already in use by another Quellar program (process %1, lock file %2). Close that one, or choose another port.</translation>
    </message>
    <message>
        <source>A Quellar őrfolyamata váratlanul leállt (%1); a program újat indított, amely a program halála esetén kikapcsolja a tekercseket.</source>
        <translation>Quellar&apos;s watchdog ended unexpectedly (%1); the program has started a new one, which switches the coils off should the program die.</translation>
    </message>
    <message>
        <source>A Quellar őrfolyamata váratlanul leállt (%1), és újat nem sikerült indítani: ha a program most leállna, a tekercsek bekapcsolva maradhatnak.</source>
        <translation>Quellar&apos;s watchdog ended unexpectedly (%1), and no new one could be started: should the program end now, the coils may stay energised.</translation>
    </message>
    <message>
        <source>kilépési kód: %1</source>
        <translation>exit status %1</translation>
    </message>
    <message>
        <source>ismeretlen módon</source>
        <translation>in an unknown way</translation>
    </message>
    <message>
        <source>Az őrfolyamat váratlanul leállt (%1).</source>
        <translation>The watchdog ended unexpectedly (%1).</translation>
    </message>
    <message>
        <source>Az őrfolyamat ebben a futásban már %1 alkalommal állt le.</source>
        <translation>The watchdog has ended %1 times in this run.</translation>
    </message>
    <message>
        <source>A Quellar őrfolyamata nem indítható: ha a program most leállna, a tekercsek bekapcsolva maradhatnak. A program ettől még működik.</source>
        <translation>Quellar's watchdog cannot be started: should the program stop now, the coils may stay energised. The program works all the same.</translation>
    </message>
    <message>
        <source>A port egy írása 5 másodperce nem tér vissza (egy másik program vár a portra): a program kilép, a tekercseket az őrfolyamat kapcsolja ki, amint a port felszabadul.</source>
        <translation>A write to the port has not returned for 5 seconds (another program waits for the port): the program ends, and the watchdog switches the coils off as soon as the port is free.</translation>
    </message>
    <message>
        <source>A(z) --vcd %1 a record: port fájlja maga: a nyom és a port írásai összekeverednének. A program nem indul.</source>
        <translation>--vcd %1 is the record: port&apos;s own file: the trace and the port&apos;s writes would be mixed. The program does not start.</translation>
    </message>
    <message>
        <source>A beállítások nem írhatók ki: %1 (%2)</source>
        <translation>The settings cannot be written: %1 (%2)</translation>
    </message>
    <message>
        <source>A mentetlen beállítások másolata nem írható ide: %1 (%2)<byte value="xd"/>
A másolat itt van: %3</source>
        <translation>The copy of the unsaved settings cannot be written here: %1 (%2)<byte value="xd"/>
The copy is here: %3</translation>
    </message>
    <message>
        <source>A mentetlen beállítások másolata sehová sem írható: %1 (%2)<byte value="xd"/>
Ha a program most véget ér, a mentetlen beállítások elvesznek.</source>
        <translation>The copy of the unsaved settings cannot be written anywhere: %1 (%2)<byte value="xd"/>
If the program ends now, the unsaved settings are lost.</translation>
    </message>
    <message>
        <source>A megőrzött beállítások fájlja nem olvasható, megmarad: %1</source>
        <translation>The file of the kept settings cannot be read; it is kept: %1</translation>
    </message>
    <message>
        <source>a lemez nem válaszol</source>
        <translation>the disk does not answer</translation>
    </message>
    <message>
        <source>Az átvitel megszakadt: a(z) %1. bájt közben %2 ms szünet volt, ezért a vezérlő eldobta az üzenetet.</source>
        <translation>The transfer was cut: a pause of %2 ms in byte %1, so the board discarded the message.</translation>
    </message>
    <message>
        <source>A feltöltés nem jutott el a vezérlőhöz: indítsa újra a vezérlőt PC-Setup módban, és ismételje meg a feltöltést!</source>
        <translation>The upload did not reach the board: restart the board in PC-Setup mode and repeat the upload!</translation>
    </message>
    <message>
        <source>A parancs nem jutott el a vezérlőhöz.</source>
        <translation>The command did not reach the board.</translation>
    </message>
    <message>
        <source>Az utána küldött kikapcsolás is megszakadt (a(z) %1. bájt közben %2 ms szünet): kapcsolja ki a vezérlő tápellátását!</source>
        <translation>The off sent after it was cut as well (a pause of %2 ms in byte %1): switch the board's power supply off!</translation>
    </message>
    <message>
        <source>Az utána küldött kikapcsolás nem jutott el a portra: kapcsolja ki a vezérlő tápellátását!</source>
        <translation>The off sent after it did not reach the port: switch the board's power supply off!</translation>
    </message>
    <message>
        <source>Mindhárom tengely kikapcsolása utána újra elment.</source>
        <translation>The off of all three axes went out again after it.</translation>
        <source>A %1 port lefoglalása után a marómotor relét nem sikerült kikapcsolni (%2): a relé behúzva maradhat; kapcsolja ki a vezérlő tápját, és ellenőrizze a portot.</source>
        <translation>The spindle relay could not be switched off after claiming the port %1 (%2): the relay may stay pulled in; switch the controller&apos;s supply off and check the port.</translation>
    </message>
    <message>
        <source>%1 vonal egyenként 1-re állítva, majd az adatvonalak vissza az induláskori szintre</source>
        <translation>%1 lines set to 1 one at a time, then the data lines back to their levels at the start</translation>
    </message>
    <message>
        <source>Az adatvonalak újra az induláskori értéken (0x%1).</source>
        <translation>The data lines are back at their value from the start (0x%1).</translation>
    </message>
    <message>
        <source>Az adatvonalak újra az induláskori értéken (0x%1), a relé kikapcsolva.</source>
        <translation>The data lines are back at their value from the start (0x%1), the relay switched off.</translation>
    </message>
    <message>
        <source>A program egyenként 1-re állítja a kártya vonalait, a többi adatvonalat 0-n tartva, hogy LED-del vagy műszerrel követni lehessen. A marómotor relé végig kikapcsolva marad, csak a saját lépésén húz be. A végén, leállításkor és az ablak bezárásakor az adatvonalak visszakapják az induláskor talált értéküket, a relé kikapcsolva marad. Indításkor az impulzus generátor leáll.</source>
        <translation>The program sets the lines of the board to 1 one at a time, holding the other data lines at 0, so that they can be followed with an LED or a meter. The spindle relay stays off throughout and pulls in only on its own step. At the end, on stop and when the window closes the data lines get back the value found at the start, and the relay stays off. Starting stops the pulse generator.</translation>
    </message>
    <message>
        <source>%1. vezérlőbit (%2): Spindle (relé), a relé behúz (kattan)</source>
        <translation>control bit %1 (%2): Spindle (relay), the relay pulls in (clicks)</translation>
        <source>Az elakadt átvitel véget ért, de a vezérlő nem kapta meg egészben az üzenetet: ismételje meg az átvitelt.</source>
        <translation>The transfer that was held up has ended, but the board did not get the whole message: repeat the transfer.</translation>
    </message>
    <message>
        <source>egy másik felhasználó programja</source>
        <translation>a program of another user</translation>
    </message>
    <message>
        <source>A vezérlő nem kapta meg egészben az üzenetet: a port írása %1 ms-nál tovább nem tért vissza, és nem látszik, melyik program tartja fel. Ismételje meg az átvitelt.</source>
        <translation>The board did not get the whole message: a port write did not return for more than %1 ms, and no program can be seen holding it up. Repeat the transfer.</translation>
    </message>
    <message>
        <source>A vezérlő nem kapta meg egészben az üzenetet: egy másik program vár a portra (%1), és amíg vár, a kernel feltartja a port minden írását; addig jelzés sem állítja le a Quellart. Zárja be azt a programot, majd ismételje meg az átvitelt.</source>
        <translation>The board did not get the whole message: another program waits for the port (%1), and while it waits the kernel holds up every write to the port; until then no signal stops Quellar either. End that program, then repeat the transfer.</translation>
    </message>
    <message>
        <source>Az átvitel áll: a port írása nem tér vissza</source>
        <translation>The transfer stands still: a port write does not return</translation>
    </message>
    <message>
        <source>Az átvitel áll, a portra vár: %1</source>
        <translation>The transfer stands still, waiting for the port: %1</translation>
    </message>
    <message>
        <source>A hibakimenet egy ideig nem fogadott sorokat: %1 sor kimaradt.</source>
        <translation>The error output took no lines for a while: %1 lines were left out.</translation>
    </message>
</context>
<context>
    <name>form::Texts</name>
    <message>
        <source> A program az „auto” választással indul.</source>
        <translation> The program starts with the choice &quot;auto&quot;.</translation>
    </message>
</context>
</TS>
