-- The company's passwords and tokens that the program sends to a peer (SMTP,
-- FTP of the Android exchange and of the update server, the NFC-e security
-- code) are kept sealed under the installation key; a sealed text is much
-- longer than the clear one.
ALTER TABLE EMPRESA ALTER COLUMN NFESMTP_SENHA TYPE VARCHAR(255);
ALTER TABLE EMPRESA ALTER COLUMN FTPSENHA TYPE VARCHAR(255);
ALTER TABLE EMPRESA ALTER COLUMN VERSAOFTP_SENHA TYPE VARCHAR(255);
ALTER TABLE EMPRESA ALTER COLUMN NFCE_CSC TYPE VARCHAR(255);

-- A value stored before is clear text (no sealed text fits the old size):
-- it is removed, and the company register asks for it again.
UPDATE EMPRESA SET NFESMTP_SENHA = NULL WHERE NFESMTP_SENHA IS NOT NULL AND NFESMTP_SENHA NOT STARTING WITH 'aesgcm$';
UPDATE EMPRESA SET FTPSENHA = NULL WHERE FTPSENHA IS NOT NULL AND FTPSENHA NOT STARTING WITH 'aesgcm$';
UPDATE EMPRESA SET VERSAOFTP_SENHA = NULL WHERE VERSAOFTP_SENHA IS NOT NULL AND VERSAOFTP_SENHA NOT STARTING WITH 'aesgcm$';
UPDATE EMPRESA SET NFCE_CSC = NULL WHERE NFCE_CSC IS NOT NULL AND NFCE_CSC NOT STARTING WITH 'aesgcm$';

-- the company search lists the active companies by trade name
CREATE INDEX IDX_EMPRESA_FANTASIA ON EMPRESA (FANTASIA);
