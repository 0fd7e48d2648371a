-- The journal and cash-book rows that a settlement of a payable posted, one
-- row per posting (1 the amount paid, 2 the interest, 3 the discount; the
-- cash row of a payment by cheque is the cheque's), so that reversing the
-- settlement takes them back with it.
CREATE TABLE PAGAR_BAIXA_LANCAMENTO (
    NUMERO                          INTEGER NOT NULL,
    ORDEM                           SMALLINT NOT NULL,
    CONTABIL                        INTEGER,
    CAIXA                           INTEGER,
    CONSTRAINT PK_PAGAR_BAIXA_LANCAMENTO PRIMARY KEY (NUMERO, ORDEM),
    CONSTRAINT FK_PAGAR_BAIXA_LANCAMENTO FOREIGN KEY (NUMERO) REFERENCES PAGAR_BAIXA (NUMERO) ON DELETE CASCADE
);

-- the settlements of a bill (view, statement, delete guard) and of a company by number
CREATE INDEX IDX_PAGAR_BAIXA_FATURA ON PAGAR_BAIXA (FATURA);
CREATE INDEX IDX_PAGAR_BAIXA_EMPRESA ON PAGAR_BAIXA (EMPRESA, NUMERO);
-- a supplier's payables of a company (duplicate check, statement)
CREATE INDEX IDX_PAGAR_EMPRESA_FORN ON PAGAR (EMPRESA, FORNECEDOR, TITULO);
