// CPrintEngine: TravV1's print engine as the module's print topics hold it. A shell for
// now: it keeps the translation module it was made for; rendering comes with printing.
#pragma once

class CTranslationModule;

class CPrintEngine {
 public:
  // A new engine that translates through pTranslation (may be null); the caller owns it.
  static CPrintEngine* newInstance(CTranslationModule* pTranslation);

  virtual ~CPrintEngine() = default;
  CPrintEngine(const CPrintEngine&) = delete;
  CPrintEngine& operator=(const CPrintEngine&) = delete;

  CTranslationModule* GetTranslation() const noexcept { return m_pTranslation; }

 protected:
  explicit CPrintEngine(CTranslationModule* pTranslation) : m_pTranslation(pTranslation) {}

 private:
  CTranslationModule* m_pTranslation;
};
