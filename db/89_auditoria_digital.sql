-- The inbound invoice's mark for the digital-audit files (SINCO): "S" puts
-- the invoice in the files, "N" keeps it out. Invoices entered before the
-- mark existed read no value and count as marked.
ALTER TABLE NF_ENTRADA ADD AUDITORIA_DIGITAL CHAR(1) DEFAULT 'S';
