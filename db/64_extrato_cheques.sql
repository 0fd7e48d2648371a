-- The customer statement and the collection of receivables.

-- 1. The daily interest, in per cent, that the statement charges on a
-- returned cheque past its due date: a parameter of each company, 0.3 where
-- it was not set and for every new company.
ALTER TABLE EMPRESA ADD JURO_CHEQUE_DEVOLVIDO NUMERIC(18,6) DEFAULT 0.3;

UPDATE EMPRESA SET JURO_CHEQUE_DEVOLVIDO = 0.3 WHERE JURO_CHEQUE_DEVOLVIDO IS NULL;

-- 2. The instalments of a title, read by the statement's deletion, the
-- printed documents and the title form.
CREATE INDEX IDX_RECEBER_PARCELA_TITULO ON RECEBER_PARCELA (RECEBER);
