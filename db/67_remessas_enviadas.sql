-- The remittance files of a slip setup and the instalments each one sent to
-- the bank. Both are written in the commit that advances the setup's
-- remittance number, before the file takes its name: a file under a final
-- name is always one the database knows, and an instalment registered at
-- the bank is not sent again as a new entry.

CREATE TABLE REMESSA_ARQUIVO (
    EMPRESA                         SMALLINT NOT NULL,
    CODIGO_COBRANCA                 INTEGER NOT NULL,
    REMESSA                         INTEGER NOT NULL,
    ARQUIVO                         VARCHAR(255) NOT NULL,
    LINHAS                          INTEGER NOT NULL,
    LCT_USUARIO                     VARCHAR(30),
    LCT_TERMINAL                    VARCHAR(60),
    LCT_DATA                        DATE,
    LCT_HORA                        TIME,
    CONSTRAINT PK_REMESSA_ARQUIVO PRIMARY KEY (EMPRESA, CODIGO_COBRANCA, REMESSA)
);

CREATE TABLE REMESSA_PARCELA (
    EMPRESA                         SMALLINT NOT NULL,
    CODIGO_COBRANCA                 INTEGER NOT NULL,
    FATURA                          INTEGER NOT NULL,
    REMESSA                         INTEGER NOT NULL,
    VALOR                           NUMERIC(15,2) NOT NULL,
    CONSTRAINT PK_REMESSA_PARCELA PRIMARY KEY (EMPRESA, CODIGO_COBRANCA, FATURA),
    CONSTRAINT FK_REMESSA_PARCELA_ARQUIVO FOREIGN KEY (EMPRESA, CODIGO_COBRANCA, REMESSA)
        REFERENCES REMESSA_ARQUIVO (EMPRESA, CODIGO_COBRANCA, REMESSA)
);

-- The entries of bank statements posted into a movement account's cash
-- book, each by what the bank gives for it (date, amount, type, document
-- and history, and its place among equal entries of one statement): the
-- same statement downloaded again under another header or with other line
-- ends posts nothing twice.
CREATE TABLE EXTRATO_LANCAMENTO (
    CONTA_CORRENTE                  INTEGER NOT NULL,
    CHAVE                           CHAR(64) NOT NULL,
    EMPRESA                         SMALLINT NOT NULL,
    MARCA                           CHAR(64) NOT NULL,
    CONSTRAINT PK_EXTRATO_LANCAMENTO PRIMARY KEY (CONTA_CORRENTE, CHAVE)
);
