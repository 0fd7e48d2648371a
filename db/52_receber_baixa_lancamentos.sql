-- The journal and cash-book rows that a settlement of a receivable posted,
-- one row per posting (1 the received amount, 2 the interest, 3 the
-- discount), so that reversing the settlement takes them back with it.
CREATE TABLE RECEBER_BAIXA_LANCAMENTO (
    NUMERO                          INTEGER NOT NULL,
    ORDEM                           SMALLINT NOT NULL,
    CONTABIL                        INTEGER,
    CAIXA                           INTEGER,
    CONSTRAINT PK_RECEBER_BAIXA_LANCAMENTO PRIMARY KEY (NUMERO, ORDEM),
    CONSTRAINT FK_RECEBER_BAIXA_LANCAMENTO FOREIGN KEY (NUMERO) REFERENCES RECEBER_BAIXA (NUMERO) ON DELETE CASCADE
);

-- the reversal and the view read a company's settlement by number
CREATE INDEX IDX_RECEBER_BAIXA_EMPRESA ON RECEBER_BAIXA (EMPRESA, NUMERO);
