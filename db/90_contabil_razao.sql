-- The ledger of one account reads the journal by company, account and
-- date on either side; the pending days, the books, the balance sheet and
-- the zeroing of the result accounts read a company's entries by period.
CREATE INDEX IDX_CONTABIL_DEVEDORA_DATA ON CONTABIL (EMPRESA, CONTA_DEVEDORA, DATA);
CREATE INDEX IDX_CONTABIL_CREDORA_DATA ON CONTABIL (EMPRESA, CONTA_CREDORA, DATA);
CREATE INDEX IDX_CONTABIL_EMPRESA_DATA ON CONTABIL (EMPRESA, DATA);
