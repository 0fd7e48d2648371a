// The EFD Contribuições file writer (the federal bookkeeping of PIS/Pasep
// and COFINS): its blocks 0, A, C, D, F, M, P and 1 with their openers and
// closers, block 9 and the 9999 line, on the same file frame as the SPED
// Fiscal writer. Its records (efd_contribuicoes_records.h) bear some of the
// SPED Fiscal records' names and are other types, in their own namespace.
#pragma once
#pragma GCC visibility push(default)

#include "taxbooks/sped/sped_file.h"

#include <QString>

class TSped : public Sped::Arquivo
{
public:
    TSped();

    // a new file at `caminho`, every counter at zero; the file of that name
    // is replaced only when Fechar finishes the new one
    void Abertura(const QString &caminho) { abrir(caminho); }
    void AberturaBloco0(const QString &indicador) { abrirBloco("0001", indicador); }
    void AberturaBlocoA(const QString &indicador) { abrirBloco("A001", indicador); }
    void AberturaBlocoC(const QString &indicador) { abrirBloco("C001", indicador); }
    void AberturaBlocoD(const QString &indicador) { abrirBloco("D001", indicador); }
    void AberturaBlocoF(const QString &indicador) { abrirBloco("F001", indicador); }
    void AberturaBlocoM(const QString &indicador) { abrirBloco("M001", indicador); }
    void AberturaBlocoP(const QString &indicador) { abrirBloco("P001", indicador); }
    void AberturaBloco1(const QString &indicador) { abrirBloco("1001", indicador); }
    void FecharBloco0() { fecharBloco("0990"); }
    void FecharBlocoA() { fecharBloco("A990"); }
    void FecharBlocoC() { fecharBloco("C990"); }
    void FecharBlocoD() { fecharBloco("D990"); }
    void FecharBlocoF() { fecharBloco("F990"); }
    void FecharBlocoM() { fecharBloco("M990"); }
    void FecharBlocoP() { fecharBloco("P990"); }
    void FecharBloco1() { fecharBloco("1990"); }
    void Registro9900(const QString &codigo, int contagem) { registro9900(codigo, contagem); }
    // 9001, the 9900 lines and 9990
    void FecharBloco9() { escreverBloco9(); }
    // the 9999 line; the file takes its name (the form tells the user)
    void Fechar() { terminar(); }

    // the order of the 9900 lines of this file
    static const Sped::Familia &Familia();
};
#pragma GCC visibility pop
