-- An earlier first run wrote the NF-e's layout number (55) in the company's
-- numbering row where the model register's code belongs (the NF-e's code is
-- another), so the invoices of such an installation named a model that does
-- not exist. Where no model has code 55, the numbering row and the invoices
-- not yet authorised take the code of the model "55".
UPDATE NF SET MODELO = (SELECT MIN(M.CODIGO) FROM MODELO M WHERE TRIM(M.MODELO) = '55')
WHERE MODELO = 55
  AND NOT EXISTS (SELECT 1 FROM MODELO M WHERE M.CODIGO = 55)
  AND EXISTS (SELECT 1 FROM MODELO M WHERE TRIM(M.MODELO) = '55');

UPDATE NF_SAIDA SET MODELO = (SELECT MIN(M.CODIGO) FROM MODELO M WHERE TRIM(M.MODELO) = '55')
WHERE MODELO = 55
  AND (PROTOCOLO IS NULL OR TRIM(PROTOCOLO) = '')
  AND NOT EXISTS (SELECT 1 FROM MODELO M WHERE M.CODIGO = 55)
  AND EXISTS (SELECT 1 FROM MODELO M WHERE TRIM(M.MODELO) = '55');
