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
#pragma GCC visibility push(default)

#include "taxbooks/sped/sped_file.h"

#include <QDate>
#include <QString>

class TSpedFiscal : public Sped::Arquivo
{
public:
    TSpedFiscal();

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
    void AberturaBlocoC(const QString &indicador) { abrirBloco("C001", indicador); }
    void AberturaBlocoD(const QString &indicador) { abrirBloco("D001", indicador); }
    void AberturaBlocoE(const QString &indicador) { abrirBloco("E001", indicador); }
    void AberturaBlocoG(const QString &indicador) { abrirBloco("G001", indicador); }
    void AberturaBlocoH(const QString &indicador) { abrirBloco("H001", indicador); }
    void AberturaBlocoK(const QString &indicador) { abrirBloco("K001", indicador); }
    void AberturaBloco1(const QString &indicador) { abrirBloco("1001", indicador); }
    void AberturaBloco9() { abrirBloco("9001", QStringLiteral("0")); }
    void FecharBloco0() { fecharBloco("0990"); }
    void FecharBloco1() { fecharBloco("1990"); }
    void FecharBlocoC() { fecharBloco("C990"); }
    void FecharBlocoD() { fecharBloco("D990"); }
    void FecharBlocoE() { fecharBloco("E990"); }
    void FecharBlocoG() { fecharBloco("G990"); }
    void FecharBlocoH() { fecharBloco("H990"); }
    void FecharBlocoK() { fecharBloco("K990"); }
    void Registro9900(const QString &codigo, int contagem) { registro9900(codigo, contagem); }
    // block 9 (its 9001 once, whether or not the generation opened it) and
    // the 9999 line; the file takes its name
    void Fechar();

    // the order of the 9900 lines of this file
    static const Sped::Familia &Familia();
};
#pragma GCC visibility pop
