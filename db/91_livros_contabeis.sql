-- The books, the balance sheet and the zeroing of result accounts read a
-- company's entries by period.
CREATE INDEX IDX_CONTABIL_EMPRESA_DATA ON CONTABIL (EMPRESA, DATA);
