// The EFD ICMS/IPI file (SPED Fiscal) writer: the file, the line counters
// and block totals, the block openers and closers, and block 9. It holds no
// business data: the generation fills one record object per register type
// (sped_fiscal_records.h) and calls its Gravar, which writes through here.
//
// The file is written under a temporary name and takes its name only when
// Fechar finishes it: a run that stops midway (a value refused, the disk
// full) leaves the previous file of that name as it was. Errors are thrown
// (RegistroFixo::CampoInvalido, RegistroFixo::ArquivoInvalido) for the form
// to show.
#pragma once

#include "core/utils/delimited_record.h"
#include "taxbooks/sped/sped_blocks.h"

#include <QDate>
#include <QString>

#include <memory>

class TSpedFiscal
{
public:
    TSpedFiscal();
    ~TSpedFiscal();
    TSpedFiscal(const TSpedFiscal &) = delete;
    TSpedFiscal &operator=(const TSpedFiscal &) = delete;

    // set by the generation; the writer reads only Pasta and Arquivo
    QDate DTInicial;
    QDate DTFinal;
    QString Pasta;
    QString Arquivo;
    QString Tipo;
    QString Razao, Fantasia, CNPJ, Suframa, Endereco, Numero, Complemento, CodigoMunicipio, Bairro, Fone, Fax,
        Email, CEP, UF, IE, IM, Cidade;

    // Starts the file Pasta/Arquivo (Arquivo becomes the full path) with
    // every counter at zero. Throws ArquivoInvalido when it cannot be made.
    void Abertura();
    void AberturaBlocoC(const QString &indicador);
    void AberturaBlocoD(const QString &indicador);
    void AberturaBlocoE(const QString &indicador);
    void AberturaBlocoG(const QString &indicador);
    void AberturaBlocoH(const QString &indicador);
    void AberturaBlocoK(const QString &indicador);
    void AberturaBloco1(const QString &indicador);
    void AberturaBloco9();
    void FecharBloco0();
    void FecharBloco1();
    void FecharBlocoC();
    void FecharBlocoD();
    void FecharBlocoE();
    void FecharBlocoG();
    void FecharBlocoH();
    void FecharBlocoK();
    void Registro9900(const QString &codigo, int contagem);
    // block 9 and the 9999 line; the file takes its name
    void Fechar();

    // one record line, counted under its register; a refused value names
    // the register, the line and the field
    void gravar(const RegistroDelimitado::Registro &registro, const RegistroDelimitado::Linha &linha);

    bool aberto() const { return arquivo_ != nullptr; }
    int contador(const QString &codigo) const { return blocos_.contador(codigo); }
    int totalBloco(const QString &fechamento) const { return blocos_.totalBloco(fechamento); }

    // the order of the 9900 lines of this file
    static const Sped::Familia &Familia();

private:
    void linha(const QString &codigo, const QString &texto);
    void abrirBloco(const char *codigo, const QString &indicador);
    void fecharBloco(const char *fechamento);

    Sped::Blocos blocos_;
    std::unique_ptr<RegistroFixo::ArquivoSaida> arquivo_;
};
