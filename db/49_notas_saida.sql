-- Outbound invoices: the reads of the invoice form and of the NF-e forms.
-- The invoice form finds the company's invoice by its fiscal number (typing
-- an existing number loads it); the NF-e forms address an invoice by its
-- internal number alone, which one generator hands out for every company.
-- Only indexes are added: an older database keeps its rows as they are (many
-- invoices of a company still carry the fiscal number 0, so the first index
-- is not unique).
CREATE INDEX IDX_NF_SAIDA_NF ON NF_SAIDA (EMPRESA, NF);
CREATE INDEX IDX_NF_SAIDA_NUMERO ON NF_SAIDA (NUMERO);
