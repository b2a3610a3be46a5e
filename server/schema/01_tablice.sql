-- Tables of the hydrological database. Column order is the order in which the viewer
-- declares the columns; "float" of the viewer is DOUBLE PRECISION, "numeric" is
-- NUMERIC(15,4), "memo" is a text blob and "blob" a binary blob.

CREATE TABLE hidroloska_mjerenja (
  KOD                 SMALLINT NOT NULL,
  IME                 VARCHAR(40),
  OPIS                VARCHAR(80),
  CONSTRAINT pk_hidroloska_mjerenja PRIMARY KEY (KOD)
);

CREATE TABLE slivna_podrucja (
  KOD                 INTEGER NOT NULL,
  SIFRA               SMALLINT,
  IME                 VARCHAR(80),
  BROJ_VODOTOKOVA     SMALLINT,
  BROJ_POSTAJA        SMALLINT,
  HIDROLOSKO_MJERENJE SMALLINT,
  CONSTRAINT pk_slivna_podrucja PRIMARY KEY (KOD)
);

-- Watercourses; for the groundwater kind a row is an area.
CREATE TABLE vodotoci (
  KOD                    INTEGER NOT NULL,
  SLIVNO_PODRUCJE        SMALLINT,
  IME                    VARCHAR(80),
  BROJ_POSTAJA           SMALLINT,
  SIFRA                  SMALLINT,
  KOMENTAR               BLOB SUB_TYPE TEXT,
  TIP_VODOTOKA           VARCHAR(1),
  KARAKTER_VODOTOKA      BLOB SUB_TYPE TEXT,
  -- The sea basin the watercourse drains to (free text).
  SLIV                   VARCHAR(80),
  TERMIN_PROMJENE_ZAPISA TIMESTAMP,
  ZADNJI_KORISNIK        SMALLINT,
  CONSTRAINT pk_vodotoci PRIMARY KEY (KOD)
);

CREATE TABLE postaje (
  KOD                        INTEGER NOT NULL,
  VODOTOK                    SMALLINT,
  IME                        VARCHAR(80),
  SIFRA                      INTEGER,
  POD_SIFRA                  SMALLINT,
  POCETAK_RADA               DATE,
  KRAJ_RADA                  DATE,
  -- Gauge zero in metres above sea level; -10000 when unknown.
  KOTA_NULE                  DOUBLE PRECISION,
  SIRINA_STUP                SMALLINT,
  SIRINA_MIN                 SMALLINT,
  SIRINA_SEK                 SMALLINT,
  DUZINA_STUP                SMALLINT,
  DUZINA_MIN                 SMALLINT,
  DUZINA_SEK                 SMALLINT,
  GK_KOORDINATA_X            NUMERIC(15,4),
  GK_KOORDINATA_Y            NUMERIC(15,4),
  UDALJ_OD_USCA              DOUBLE PRECISION,
  UDALJ_OD_IZVORA            DOUBLE PRECISION,
  TOPOGRAFSKA_POVRSINA_SLIVA DOUBLE PRECISION,
  HIDROLOSKA_POVRSINA_SLIVA  DOUBLE PRECISION,
  HISTORIJAT                 BLOB SUB_TYPE TEXT,
  KOMENTAR                   BLOB SUB_TYPE TEXT,
  TERMIN_PROMJENE_ZAPISA     TIMESTAMP,
  ZADNJI_KORISNIK            SMALLINT,
  STARE_SIFRE                VARCHAR(80),
  OZNAKA                     VARCHAR(80),
  OZNAKA_1                   VARCHAR(16),
  IME_OBJEKTA                VARCHAR(40),
  IME_1                      VARCHAR(1),
  IME_2                      VARCHAR(1),
  IME_3                      INTEGER,
  IME_4                      VARCHAR(16),
  KOTA_TERENA                DOUBLE PRECISION,
  KOTA_FILTRA                DOUBLE PRECISION,
  -- Station type in the station lists; "N" is never listed.
  TIP_STAN                   VARCHAR(1),
  CONSTRAINT pk_postaje PRIMARY KEY (KOD)
);

CREATE TABLE tipovi_mjerenja (
  KOD                       SMALLINT NOT NULL,
  OPIS                      VARCHAR(80),
  MJERNA_JEDINICA           VARCHAR(16),
  RED                       SMALLINT,
  OZNAKA                    VARCHAR(16),
  KRATICA                   VARCHAR(80),
  APSOLUTNA_MJERNA_JEDINICA VARCHAR(16),
  BROJ_DECIMALA             SMALLINT,
  BR_DECIMALA_APSOLUTNOG    SMALLINT,
  BROJ_DECIMALA_2           SMALLINT,
  MJERNA_JEDINICA_2         VARCHAR(16),
  KONVERZIJA                SMALLINT,
  KONVERZIJA_U_APSOLUTNO    SMALLINT,
  CONSTRAINT pk_tipovi_mjerenja PRIMARY KEY (KOD)
);

CREATE TABLE podtipovi_mjerenja (
  PODTIP        SMALLINT NOT NULL,
  KRATICA       VARCHAR(80),
  TIP_MJERENJA  SMALLINT,
  OPIS          VARCHAR(80),
  OZNAKA        VARCHAR(16),
  CONSTRAINT pk_podtipovi_mjerenja PRIMARY KEY (PODTIP)
);

-- Measurement series: one per station, type and subtype.
CREATE TABLE mjerenja_postaje (
  KOD                    INTEGER NOT NULL,
  KOD_POSTAJE            SMALLINT NOT NULL,
  TIP_MJERENJA           SMALLINT NOT NULL,
  PODTIP_MJERENJA        SMALLINT NOT NULL,
  GODINE_MJERENJA        VARCHAR(128),
  OPIS_MJERENJA          BLOB SUB_TYPE TEXT,
  POCETAK_MJERENJA       DATE,
  KRAJ_MJERENJA          DATE,
  RELATIVNO_MJERENJE     VARCHAR(1),
  MIN_POD                DOUBLE PRECISION,
  DAT_MIN_POD            DATE,
  MAX_POD                DOUBLE PRECISION,
  DAT_MAX_POD            DATE,
  TMIN_POD               DOUBLE PRECISION,
  DAT_TMIN_POD           DATE,
  TMAX_POD               DOUBLE PRECISION,
  DAT_TMAX_POD           DATE,
  TERMIN_PROMJENE_ZAPISA TIMESTAMP,
  ZADNJI_KORISNIK        SMALLINT,
  CONSTRAINT pk_mjerenja_postaje PRIMARY KEY (KOD),
  CONSTRAINT uq_mjerenja_postaje UNIQUE (KOD_POSTAJE, TIP_MJERENJA, PODTIP_MJERENJA)
);

-- Year rows; the year record itself lives in zapisi_godina.
CREATE TABLE podaci (
  KOD                    INTEGER NOT NULL,
  KOD_POSTAJE            SMALLINT NOT NULL,
  TIP_MJERENJA           SMALLINT NOT NULL,
  PODTIP_MJERENJA        SMALLINT NOT NULL,
  GODINA                 SMALLINT NOT NULL,
  -- Elevations in hundredths of a metre; -10000 when unknown.
  KOTA_NULE              DOUBLE PRECISION,
  KOTA_TERENA            DOUBLE PRECISION,
  KOTA_FILTRA            DOUBLE PRECISION,
  IMA_DNEVNE             VARCHAR(1),
  IMA_SATNE              VARCHAR(1),
  IMA_KOMENTAR           VARCHAR(1),
  RELATIVNO_MJERENJE     VARCHAR(1),
  ATRIBUTI_GODINE_DNEVNI SMALLINT,
  ATRIBUTI_GODINE_SATNI  SMALLINT,
  GK_KOORDINATA_X        NUMERIC(15,4),
  GK_KOORDINATA_Y        NUMERIC(15,4),
  VERZIJA_ZAPISA         SMALLINT NOT NULL,
  TERMIN_PROMJENE_ZAPISA TIMESTAMP,
  KOMENTAR               BLOB SUB_TYPE TEXT,
  CONSTRAINT pk_podaci PRIMARY KEY (KOD),
  CONSTRAINT uq_podaci UNIQUE (KOD_POSTAJE, TIP_MJERENJA, PODTIP_MJERENJA, GODINA, VERZIJA_ZAPISA)
);

-- Pictures and texts of a station (TIP 20), watercourse (30) or series (40).
CREATE TABLE dodatne_informacije (
  TIP        SMALLINT NOT NULL,
  SIFRA      INTEGER NOT NULL,
  KOD        INTEGER NOT NULL,
  OPIS       VARCHAR(40),
  TEKST      BLOB SUB_TYPE TEXT,
  IMA_SLIKU  VARCHAR(1),
  IMA_TEKST  VARCHAR(1),
  KOD_DI     INTEGER NOT NULL,
  SLIKICA    BLOB SUB_TYPE BINARY,
  SLIKA      BLOB SUB_TYPE BINARY,
  CONSTRAINT pk_dodatne_informacije PRIMARY KEY (KOD),
  CONSTRAINT uq_dodatne_informacije_kod_di UNIQUE (KOD_DI)
);
CREATE INDEX ix_dodatne_informacije_vlasnik ON dodatne_informacije (TIP, SIFRA);

CREATE TABLE prekidi_mjerenja (
  KOD_MJERENJA_POSTAJE INTEGER NOT NULL,
  POCETAK_PREKIDA      SMALLINT NOT NULL,
  KRAJ_PREKIDA         SMALLINT,
  CONSTRAINT pk_prekidi_mjerenja PRIMARY KEY (KOD_MJERENJA_POSTAJE, POCETAK_PREKIDA)
);

CREATE TABLE periodi_ekstrema (
  KOD_MJERENJA_POSTAJE   SMALLINT NOT NULL,
  POCETNA_GODINA         SMALLINT NOT NULL,
  ZAVRSNA_GODINA         SMALLINT,
  KOTA_NULE              DOUBLE PRECISION,
  MIN_POD                DOUBLE PRECISION,
  DAT_MIN_POD            DATE,
  MAX_POD                DOUBLE PRECISION,
  DAT_MAX_POD            DATE,
  TMIN_POD               DOUBLE PRECISION,
  DAT_TMIN_POD           DATE,
  TMAX_POD               DOUBLE PRECISION,
  DAT_TMAX_POD           DATE,
  TERMIN_PROMJENE_ZAPISA TIMESTAMP,
  ZADNJI_KORISNIK        SMALLINT,
  CONSTRAINT pk_periodi_ekstrema PRIMARY KEY (KOD_MJERENJA_POSTAJE, POCETNA_GODINA)
);

CREATE TABLE profili (
  PROFIL          INTEGER NOT NULL,
  POSTAJA         SMALLINT NOT NULL,
  DATUM_MJERENJA  DATE,
  KOTA_NULE       DOUBLE PRECISION,
  VODOSTAJ        DOUBLE PRECISION,
  SKICA           BLOB SUB_TYPE BINARY,
  CONSTRAINT pk_profili PRIMARY KEY (PROFIL)
);

CREATE TABLE profili_mjerenja (
  PROFIL      INTEGER NOT NULL,
  TIP         SMALLINT,
  STACIONAZA  DOUBLE PRECISION,
  VISINA      DOUBLE PRECISION,
  RED         SMALLINT NOT NULL,
  CONSTRAINT pk_profili_mjerenja PRIMARY KEY (PROFIL, RED)
);

CREATE TABLE krivulje_protoka (
  KOD                  INTEGER NOT NULL,
  KOD_MJERENJA_POSTAJE INTEGER NOT NULL,
  POCETAK_VAZENJA      DATE,
  KRAJ_VAZENJA         DATE,
  KOMENTAR             BLOB SUB_TYPE TEXT,
  VERZIJA_ZAPISA       SMALLINT,
  CONSTRAINT pk_krivulje_protoka PRIMARY KEY (KOD)
);

-- TIP 0 power law, 1 parabola, 3 value pair; stages H1, H2 in cm.
CREATE TABLE segmenti_krivulje (
  KOD_KRIVULJE           INTEGER NOT NULL,
  H1                     DOUBLE PRECISION NOT NULL,
  H2                     DOUBLE PRECISION,
  TIP                    SMALLINT,
  KOEF_A                 DOUBLE PRECISION,
  KOEF_B                 DOUBLE PRECISION,
  KOEF_C                 DOUBLE PRECISION,
  KOEF_D                 DOUBLE PRECISION,
  TERMIN_PROMJENE_ZAPISA TIMESTAMP,
  ZADNJI_KORISNIK        SMALLINT,
  CONSTRAINT pk_segmenti_krivulje PRIMARY KEY (KOD_KRIVULJE, H1)
);

CREATE TABLE vodomjerenja (
  KOD                    SMALLINT NOT NULL,
  POSTAJA                SMALLINT NOT NULL,
  LOKACIJA               VARCHAR(80),
  INSTRUMENT             INTEGER,
  BR_KNJIZICE            VARCHAR(16),
  DATUM_MJERENJA         DATE,
  MJERIO                 SMALLINT,
  DATUM_UNOSA            TIMESTAMP,
  UNIO                   SMALLINT,
  VODOSTAJ               DOUBLE PRECISION,
  MJERENJE_OD_DNA        VARCHAR(1),
  BR_VERT_BRZ            SMALLINT,
  BR_VERT_SOND           SMALLINT,
  KOMENTAR               BLOB SUB_TYPE TEXT,
  SKICA                  BLOB SUB_TYPE BINARY,
  VOD_POC_RADA           DOUBLE PRECISION,
  VRIJEME_POC_RADA       TIMESTAMP,
  VOD_KRAJ_RADA          DOUBLE PRECISION,
  VRIJEME_KRAJ_RADA      TIMESTAMP,
  REZULTAT_VODOSTAJ      DOUBLE PRECISION,
  REZULTAT_PROTOK        DOUBLE PRECISION,
  REZULTAT_SREDNJABRZINA DOUBLE PRECISION,
  VODOTOK                SMALLINT,
  PRIKAZ                 VARCHAR(1),
  TREND                  VARCHAR(1),
  CONSTRAINT pk_vodomjerenja PRIMARY KEY (KOD)
);
CREATE INDEX ix_vodomjerenja_postaja ON vodomjerenja (POSTAJA);

CREATE TABLE tehnicki_zapisnik (
  KOD_POSTAJE         INTEGER NOT NULL,
  DATUM               DATE NOT NULL,
  O_CEMU              SMALLINT,
  "vrsta_post"        SMALLINT,
  DATUM1              DATE,
  ZUPANIJA            VARCHAR(80),
  OPCINA              VARCHAR(80),
  UDALJ_OD_CEGA       VARCHAR(80),
  UDALJ_OD            DOUBLE PRECISION,
  UDALJ_OD_CEGA1      VARCHAR(80),
  UDALJ_OD1           DOUBLE PRECISION,
  UDALJ_SMJER         VARCHAR(80),
  VRSTA_VODOKAZA      VARCHAR(80),
  RASPON_VODOKAZA     DOUBLE PRECISION,
  POLOZAJ             VARCHAR(128),
  NACIN_UGRADNJE      VARCHAR(128),
  OZNAKA_REPERA       VARCHAR(80),
  KOTA_REPERA         DOUBLE PRECISION,
  OPIS_REPERA         BLOB SUB_TYPE TEXT,
  OZNAKA_STALNE_TOCKE VARCHAR(80),
  KOTA_STALNE_TOCKE   DOUBLE PRECISION,
  OPIS_STALNE_TOCKE   BLOB SUB_TYPE TEXT,
  KOTA_NULE           DOUBLE PRECISION,
  POTREBNA_VISINA     DOUBLE PRECISION,
  OPREMA_POSTAJE      VARCHAR(80),
  KARAKTER_DNO        VARCHAR(80),
  KARAKTER_OBALA      VARCHAR(80),
  KARAKTER_VEGETACIJA VARCHAR(80),
  MIKROLOKACIJA       VARCHAR(128),
  ODLUKU_DONIO        VARCHAR(80),
  SVRHA               VARCHAR(80),
  POSTAJU_POSTAVIO    VARCHAR(80),
  NAPOMENA            BLOB SUB_TYPE TEXT,
  SLIKA               BLOB SUB_TYPE BINARY,
  SKICA               BLOB SUB_TYPE BINARY,
  RASPVOD_OD          DOUBLE PRECISION,
  RASPVOD_DO          DOUBLE PRECISION,
  KOTA_ABS            VARCHAR(1),
  STALNA_ABS          VARCHAR(1),
  CONSTRAINT pk_tehnicki_zapisnik PRIMARY KEY (KOD_POSTAJE, DATUM)
);

-- LOZINKA stays in the table for the viewer's sake and stays empty: passwords are
-- checked against the hashes in korisnici_lozinke.
CREATE TABLE korisnici (
  SIFRA           SMALLINT NOT NULL,
  IME             VARCHAR(16) NOT NULL,
  LOZINKA         VARCHAR(16),
  KOMENTAR        BLOB SUB_TYPE TEXT,
  IME_2           VARCHAR(16),
  PRAVA_PRISTUPA  INTEGER,
  ZADNJA_PRIJAVA  TIMESTAMP,
  PORUKA          BLOB SUB_TYPE TEXT,
  CONSTRAINT pk_korisnici PRIMARY KEY (SIFRA),
  CONSTRAINT uq_korisnici_ime UNIQUE (IME)
);

-- SQL fragments that the viewer appends to its navigation queries; UNOS "S" forbids
-- saving to files.
CREATE TABLE prava_pristupa (
  KORISNIK     SMALLINT NOT NULL,
  SQL_HM       BLOB SUB_TYPE TEXT,
  SQL_SLIV     BLOB SUB_TYPE TEXT,
  SQL_PODAC    BLOB SUB_TYPE TEXT,
  SQL_VODOTOK  BLOB SUB_TYPE TEXT,
  K_ADMIN      VARCHAR(1),
  K_VERZ       VARCHAR(1),
  UNOS         VARCHAR(1),
  CONSTRAINT pk_prava_pristupa PRIMARY KEY (KORISNIK),
  CONSTRAINT fk_prava_pristupa_korisnik FOREIGN KEY (KORISNIK) REFERENCES korisnici (SIFRA)
    ON DELETE CASCADE
);
