-- The bank return files settled, each known by its identity (bank,
-- agreement, the file's sequence number where the layout has one, and the
-- digest of its content) and written in the same transaction as the
-- settlements of its titles. A return is settled in chunks of titles; each
-- chunk advances PROCESSADOS (how many titles of the file, in its order,
-- were looked at) in its own commit, so a run that was interrupted goes on
-- where it stopped and a file settled whole is refused when read again.
-- RETORNO_PENDENTE holds the titles a run could not settle (a lock held by
-- another station, a rule): the next run of the same file tries them again.

CREATE GENERATOR GEN_RETORNO_ARQUIVO;

CREATE TABLE RETORNO_ARQUIVO (
    RETORNO                         INTEGER NOT NULL,
    EMPRESA                         SMALLINT NOT NULL,
    BANCO                           SMALLINT NOT NULL,
    CONVENIO                        VARCHAR(30),
    SEQUENCIA                       INTEGER,
    DIGESTO                         CHAR(64) NOT NULL,
    CONTA_CORRENTE                  INTEGER NOT NULL,
    TITULOS                         INTEGER NOT NULL,
    PROCESSADOS                     INTEGER NOT NULL,
    CONCLUIDO                       CHAR(1) DEFAULT 'N' NOT NULL,
    LCT_USUARIO                     VARCHAR(30),
    LCT_TERMINAL                    VARCHAR(60),
    LCT_DATA                        DATE,
    LCT_HORA                        TIME,
    CONSTRAINT PK_RETORNO_ARQUIVO PRIMARY KEY (RETORNO),
    CONSTRAINT UK_RETORNO_ARQUIVO UNIQUE (EMPRESA, DIGESTO)
);

CREATE TABLE RETORNO_PENDENTE (
    RETORNO                         INTEGER NOT NULL,
    TITULO                          INTEGER NOT NULL,
    LINHA                           INTEGER NOT NULL,
    MOTIVO                          VARCHAR(255),
    CONSTRAINT PK_RETORNO_PENDENTE PRIMARY KEY (RETORNO, TITULO),
    CONSTRAINT FK_RETORNO_PENDENTE_ARQUIVO FOREIGN KEY (RETORNO) REFERENCES RETORNO_ARQUIVO (RETORNO)
);
