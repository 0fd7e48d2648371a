-- Journal defaults: rows posted by the posting routines leave TIPO,
-- TRANSFERIDO and CONTABILIZAR out, so the database gives them a normal
-- entry, not yet transferred to the accountant, to be posted.
ALTER TABLE CONTABIL ALTER TIPO SET DEFAULT 'N';
ALTER TABLE CONTABIL ALTER TRANSFERIDO SET DEFAULT 'N';
ALTER TABLE CONTABIL ALTER CONTABILIZAR SET DEFAULT 'S';

-- the lookup of an entry by its source document
CREATE INDEX IDX_CONTABIL_DOCUMENTO ON CONTABIL (EMPRESA, DOCUMENTO);
