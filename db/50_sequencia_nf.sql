-- The certificate password of the company's fiscal sequence is kept sealed
-- under the installation key; a sealed text is much longer than the clear one.
ALTER TABLE NF ALTER COLUMN SENHA TYPE VARCHAR(255);

-- A value stored before is clear text (no sealed text fits the old size):
-- it is removed, and the sequence register asks for it again.
UPDATE NF SET SENHA = NULL WHERE SENHA IS NOT NULL AND SENHA NOT STARTING WITH 'aesgcm$';
