-- Bank statements posted into a movement account's cash book: one row per
-- file (its SHA-256) and account, written in the transaction that posts
-- the file's entries, so the same file is never posted twice.
CREATE TABLE EXTRATO_IMPORTADO (
    CONTA_CORRENTE                  INTEGER NOT NULL,
    MARCA                           CHAR(64) NOT NULL,
    EMPRESA                         SMALLINT NOT NULL,
    ARQUIVO                         VARCHAR(250),
    LANCAMENTOS                     INTEGER NOT NULL,
    LACTO_USUARIO                   VARCHAR(30) NOT NULL,
    LACTO_TERMINAL                  VARCHAR(30) NOT NULL,
    LACTO_DATA                      DATE NOT NULL,
    LACTO_HORA                      TIME NOT NULL,
    CONSTRAINT PK_EXTRATO_IMPORTADO PRIMARY KEY (CONTA_CORRENTE, MARCA)
);
