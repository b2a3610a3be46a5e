-- Selectable procedures of the station lists. The statement terminator is switched so
-- that the bodies can hold semicolons; the same files run in isql.

SET TERM ^ ;

-- Hydrological stations of a basin that worked in a year. ZA_VERZIJU 1 ("Arhivska")
-- lists stations with an archived (version 1) year row in that year, 2 ("Radna") stations
-- with any year row in that year, 3 ("Tekuća") every station that worked in the year.
-- NNV and VVV are the lowest and highest water level (cm) of the station's water-level
-- series; TIP_MJERENJA joins the symbols of the station's measurement types.
CREATE PROCEDURE POPIS_STANICA (ZA_SLIV INTEGER, ZA_GODINU INTEGER, ZA_VERZIJU INTEGER)
RETURNS (
  NAZIV_STAN        VARCHAR(80),
  NAZIV_VODOTOKA    VARCHAR(80),
  SIFRA_STAN        INTEGER,
  TIP_STAN          VARCHAR(1),
  POCETAK_RADA_STAN DATE,
  KOTA_NULE_STAN    DOUBLE PRECISION,
  POVRSINA_SLIVA    DOUBLE PRECISION,
  NNV               DOUBLE PRECISION,
  DATUM_NNV         DATE,
  VVV               DOUBLE PRECISION,
  DATUM_VVV         DATE,
  TIP_MJERENJA      VARCHAR(16),
  SNNV              VARCHAR(16),
  SVVV              VARCHAR(16),
  VERZIJA           INTEGER
)
AS
DECLARE VARIABLE postaja INTEGER;
DECLARE VARIABLE pocetak DATE;
DECLARE VARIABLE kraj DATE;
DECLARE VARIABLE oznaka VARCHAR(16);
DECLARE VARIABLE red SMALLINT;
BEGIN
  pocetak = CAST(ZA_GODINU || '-01-01' AS DATE);
  kraj = CAST(ZA_GODINU || '-12-31' AS DATE);
  FOR SELECT p.KOD, p.IME, v.IME, p.SIFRA, p.TIP_STAN, p.POCETAK_RADA, p.KOTA_NULE,
             p.HIDROLOSKA_POVRSINA_SLIVA
      FROM postaje p
      JOIN vodotoci v ON v.KOD = p.VODOTOK
      JOIN slivna_podrucja s ON s.KOD = v.SLIVNO_PODRUCJE
      WHERE v.SLIVNO_PODRUCJE = :ZA_SLIV
        AND s.HIDROLOSKO_MJERENJE IS DISTINCT FROM 2
        AND (p.POCETAK_RADA IS NULL OR p.POCETAK_RADA <= :kraj)
        AND (p.KRAJ_RADA IS NULL OR p.KRAJ_RADA >= :pocetak)
      ORDER BY p.SIFRA
      INTO :postaja, :NAZIV_STAN, :NAZIV_VODOTOKA, :SIFRA_STAN, :TIP_STAN,
           :POCETAK_RADA_STAN, :KOTA_NULE_STAN, :POVRSINA_SLIVA
  DO
  BEGIN
    IF (ZA_VERZIJU = 3
        OR (ZA_VERZIJU = 1 AND EXISTS (SELECT 1 FROM podaci d
                                       WHERE d.KOD_POSTAJE = :postaja
                                         AND d.GODINA = :ZA_GODINU
                                         AND d.VERZIJA_ZAPISA = 1))
        OR (ZA_VERZIJU = 2 AND EXISTS (SELECT 1 FROM podaci d
                                       WHERE d.KOD_POSTAJE = :postaja
                                         AND d.GODINA = :ZA_GODINU))) THEN
    BEGIN
      NNV = NULL; DATUM_NNV = NULL; VVV = NULL; DATUM_VVV = NULL;
      SELECT FIRST 1 m.MIN_POD, m.DAT_MIN_POD FROM mjerenja_postaje m
        WHERE m.KOD_POSTAJE = :postaja AND m.TIP_MJERENJA = 5 AND m.MIN_POD IS NOT NULL
        ORDER BY m.MIN_POD
        INTO :NNV, :DATUM_NNV;
      SELECT FIRST 1 m.MAX_POD, m.DAT_MAX_POD FROM mjerenja_postaje m
        WHERE m.KOD_POSTAJE = :postaja AND m.TIP_MJERENJA = 5 AND m.MAX_POD IS NOT NULL
        ORDER BY m.MAX_POD DESC
        INTO :VVV, :DATUM_VVV;
      SNNV = CAST(ROUND(NNV) AS INTEGER);
      SVVV = CAST(ROUND(VVV) AS INTEGER);
      TIP_MJERENJA = '';
      FOR SELECT DISTINCT t.OZNAKA, t.RED FROM mjerenja_postaje m
          JOIN tipovi_mjerenja t ON t.KOD = m.TIP_MJERENJA
          WHERE m.KOD_POSTAJE = :postaja AND t.OZNAKA IS NOT NULL
          ORDER BY t.RED
          INTO :oznaka, :red
      DO
      BEGIN
        IF (CHAR_LENGTH(TIP_MJERENJA) = 0) THEN
          TIP_MJERENJA = oznaka;
        ELSE IF (CHAR_LENGTH(TIP_MJERENJA) + 1 + CHAR_LENGTH(oznaka) <= 16) THEN
          TIP_MJERENJA = TIP_MJERENJA || ',' || oznaka;
      END
      VERZIJA = ZA_VERZIJU;
      SUSPEND;
    END
  END
END^

-- Piezometers (stations with a groundwater-level series, type 50) of a basin that worked
-- in a year. Elevations come from the year's row when there is one, else from the station:
-- KOTA_NULE in hundredths of a metre, KOTA_TERENA and KOTA_FILTRA in metres, -10000 when
-- unknown. The absolute extremes are levels above sea level in metres: gauge zero minus
-- the depth of the series' highest and lowest reading.
CREATE PROCEDURE POPIS_PODZEMNIH (ZA_SLIV INTEGER, ZA_GODINU INTEGER)
RETURNS (
  SIFRA           INTEGER,
  IME             VARCHAR(80),
  IME_OBJEKTA     VARCHAR(40),
  IME_1           VARCHAR(1),
  IME_2           VARCHAR(1),
  IME_3           INTEGER,
  IME_4           VARCHAR(16),
  GK_KOORDINATA_Y NUMERIC(15,4),
  GK_KOORDINATA_X NUMERIC(15,4),
  KOTA_NULE       DOUBLE PRECISION,
  KOTA_TERENA     DOUBLE PRECISION,
  KOTA_FILTRA     DOUBLE PRECISION,
  POCETAK_RADA    DATE,
  KRAJ_RADA       DATE,
  ABS_MIN_POD     DOUBLE PRECISION,
  DAT_ABS_MIN     DATE,
  ABS_MAX_POD     DOUBLE PRECISION,
  DAT_ABS_MAX     DATE
)
AS
DECLARE VARIABLE postaja INTEGER;
DECLARE VARIABLE pocetak DATE;
DECLARE VARIABLE kraj DATE;
DECLARE VARIABLE kota_postaje DOUBLE PRECISION;
DECLARE VARIABLE teren_postaje DOUBLE PRECISION;
DECLARE VARIABLE filtar_postaje DOUBLE PRECISION;
DECLARE VARIABLE dubina_min DOUBLE PRECISION;
DECLARE VARIABLE dubina_max DOUBLE PRECISION;
BEGIN
  pocetak = CAST(ZA_GODINU || '-01-01' AS DATE);
  kraj = CAST(ZA_GODINU || '-12-31' AS DATE);
  FOR SELECT p.KOD, p.SIFRA, p.IME, p.IME_OBJEKTA, p.IME_1, p.IME_2, p.IME_3, p.IME_4,
             p.GK_KOORDINATA_Y, p.GK_KOORDINATA_X, p.KOTA_NULE, p.KOTA_TERENA,
             p.KOTA_FILTRA, p.POCETAK_RADA, p.KRAJ_RADA, m.MIN_POD, m.DAT_MIN_POD,
             m.MAX_POD, m.DAT_MAX_POD
      FROM postaje p
      JOIN vodotoci v ON v.KOD = p.VODOTOK
      JOIN mjerenja_postaje m ON m.KOD_POSTAJE = p.KOD AND m.TIP_MJERENJA = 50
      WHERE v.SLIVNO_PODRUCJE = :ZA_SLIV
        AND (p.POCETAK_RADA IS NULL OR p.POCETAK_RADA <= :kraj)
        AND (p.KRAJ_RADA IS NULL OR p.KRAJ_RADA >= :pocetak)
      INTO :postaja, :SIFRA, :IME, :IME_OBJEKTA, :IME_1, :IME_2, :IME_3, :IME_4,
           :GK_KOORDINATA_Y, :GK_KOORDINATA_X, :kota_postaje, :teren_postaje,
           :filtar_postaje, :POCETAK_RADA, :KRAJ_RADA, :dubina_min, :DAT_ABS_MAX,
           :dubina_max, :DAT_ABS_MIN
  DO
  BEGIN
    KOTA_NULE = NULL; KOTA_TERENA = NULL; KOTA_FILTRA = NULL;
    SELECT FIRST 1 d.KOTA_NULE,
           IIF(d.KOTA_TERENA = -10000, -10000, d.KOTA_TERENA / 100),
           IIF(d.KOTA_FILTRA = -10000, -10000, d.KOTA_FILTRA / 100)
      FROM podaci d
      WHERE d.KOD_POSTAJE = :postaja AND d.TIP_MJERENJA = 50 AND d.GODINA = :ZA_GODINU
      ORDER BY d.VERZIJA_ZAPISA
      INTO :KOTA_NULE, :KOTA_TERENA, :KOTA_FILTRA;
    IF (KOTA_NULE IS NULL) THEN
      KOTA_NULE = IIF(kota_postaje IS NULL OR kota_postaje = -10000, -10000, kota_postaje * 100);
    IF (KOTA_TERENA IS NULL) THEN
      KOTA_TERENA = COALESCE(teren_postaje, -10000);
    IF (KOTA_FILTRA IS NULL) THEN
      KOTA_FILTRA = COALESCE(filtar_postaje, -10000);
    IF (KOTA_NULE = -10000) THEN
    BEGIN
      ABS_MIN_POD = NULL; ABS_MAX_POD = NULL; DAT_ABS_MIN = NULL; DAT_ABS_MAX = NULL;
    END
    ELSE
    BEGIN
      ABS_MIN_POD = (KOTA_NULE - dubina_max) / 100;
      ABS_MAX_POD = (KOTA_NULE - dubina_min) / 100;
    END
    SUSPEND;
  END
END^

SET TERM ; ^
