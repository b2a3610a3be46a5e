-- Tables only the application server reads: the 56141-byte year record of each year
-- row, and the argon2id hash of each user's password.

CREATE TABLE zapisi_godina (
  KOD    INTEGER NOT NULL,
  ZAPIS  BLOB SUB_TYPE BINARY NOT NULL,
  CONSTRAINT pk_zapisi_godina PRIMARY KEY (KOD),
  CONSTRAINT fk_zapisi_godina_podaci FOREIGN KEY (KOD) REFERENCES podaci (KOD)
    ON DELETE CASCADE
);

CREATE TABLE korisnici_lozinke (
  SIFRA  SMALLINT NOT NULL,
  HASH   VARCHAR(128) CHARACTER SET ASCII NOT NULL,
  CONSTRAINT pk_korisnici_lozinke PRIMARY KEY (SIFRA),
  CONSTRAINT fk_korisnici_lozinke_korisnik FOREIGN KEY (SIFRA) REFERENCES korisnici (SIFRA)
    ON DELETE CASCADE
);
