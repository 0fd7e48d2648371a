-- The salesperson's web password is kept as a salted hash, longer than the
-- typed password the column was sized for.
ALTER TABLE VENDEDOR ALTER COLUMN SENHA_WEB TYPE VARCHAR(200);
